/*
 * Runs a small HTTP server on the loopback address inside the test's own event loop. Each new
 * socket gathers bytes until the blank line that ends the request's headers; the request is then
 * recorded, shown to the hook and answered by path or by the current behaviour. The behaviour and
 * response are shared by all connections and read when a request is answered, so set them before
 * the client asks. A property on each socket tells whether the server finished first, which is how
 * early departures of the client are counted.
 */
#include "common/HttpTestServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr qint64 kFloodChunk = 64 * 1024;
const char* const kDoneProperty = "serverDone";
const char* const kFloodLeftProperty = "floodLeft";

} // namespace

HttpTestServer::HttpTestServer() {
    // Port 0 lets the system pick a free port, so url() has to ask the server for the number.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &HttpTestServer::accept);
}

HttpTestServer::~HttpTestServer() {
    m_server.close();
}

QByteArray HttpTestServer::url(const QByteArray& path) const {
    return "http://127.0.0.1:" + QByteArray::number(port()) + path;
}

void HttpTestServer::answer(const QByteArray& response) {
    m_behaviour = Behaviour::Answer;
    m_response = response;
}

void HttpTestServer::answerPath(const QByteArray& path, const QByteArray& response) {
    m_paths.insert(path, response);
}

void HttpTestServer::stayQuiet() {
    m_behaviour = Behaviour::Quiet;
}

void HttpTestServer::drip(const QByteArray& response, int intervalMs) {
    m_behaviour = Behaviour::Drip;
    m_response = response;
    m_dripMs = intervalMs;
}

void HttpTestServer::flood(const QByteArray& head, const QByteArray& bodyStart, qint64 bodySize) {
    m_behaviour = Behaviour::Flood;
    m_response = head + bodyStart;
    // Counts only the filler still to come: a body of 100 bytes with a start of 10 leaves 90.
    m_floodSize = bodySize - bodyStart.size();
}

QByteArray HttpTestServer::Response(const QByteArray& body, int status) {
    return "HTTP/1.0 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
           body;
}

QByteArray HttpTestServer::Redirect(const QByteArray& location, int status) {
    return "HTTP/1.0 " + QByteArray::number(status) + " Moved\r\nLocation: " + location +
           "\r\nContent-Length: 0\r\n\r\n";
}

void HttpTestServer::accept() {
    // One newConnection signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_connections;
        socket->setParent(this);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            // After truncate() below, a complete request ends in the blank line. Later bytes on
            // that connection are read and dropped, so it gets one answer at most.
            if (request->endsWith("\r\n\r\n")) {
                socket->readAll();
                return;
            }
            request->append(socket->readAll());
            const qsizetype end = request->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            request->truncate(end + 4);
            m_requests.append(*request);
            // The hook runs before respond(), so a behaviour it sets already applies to this
            // request.
            if (onRequest)
                onRequest(*request);
            const QList<QByteArray> requestLine = request->left(request->indexOf("\r\n")).split(' ');
            respond(socket, requestLine.value(1));
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (!socket->property(kDoneProperty).toBool())
                ++m_leftByClient;
            socket->deleteLater();
        });
    }
}

void HttpTestServer::respond(QTcpSocket* socket, const QByteArray& path) {
    // Through a proxy the path is a whole address; the routes name paths alone.
    QByteArray route = path;
    if (route.startsWith("http://"))
        route = route.mid(route.indexOf('/', 7));
    // A path with its own response is answered at once, whatever the behaviour is.
    if (m_paths.contains(route) || m_behaviour == Behaviour::Answer) {
        socket->write(m_paths.value(route, m_response));
        // Marked before closing, since the disconnected handler counts any unmarked socket as left
        // by the client.
        socket->setProperty(kDoneProperty, true);
        socket->disconnectFromHost();
        return;
    }
    switch (m_behaviour) {
    case Behaviour::Answer:
    case Behaviour::Quiet:
        return;
    case Behaviour::Drip: {
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [this, socket, timer, sent] {
            // The connection closes one tick after the last byte: 3 bytes at 10 ms go out at about
            // 10, 20 and 30 ms, and the close follows at 40.
            if (*sent == m_response.size()) {
                timer->stop();
                socket->setProperty(kDoneProperty, true);
                socket->disconnectFromHost();
                return;
            }
            socket->write(m_response.mid((*sent)++, 1));
        });
        timer->start(m_dripMs);
        return;
    }
    case Behaviour::Flood:
        socket->write(m_response);
        socket->setProperty(kFloodLeftProperty, m_floodSize);
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { pump(socket); });
        pump(socket);
        return;
    }
}

// Tops up the socket's send queue and returns; bytesWritten calls it again as the queue drains.
// The queue stays below 5 chunks (320 KiB), so a huge body never sits in memory whole.
void HttpTestServer::pump(QTcpSocket* socket) {
    qint64 left = socket->property(kFloodLeftProperty).toLongLong();
    static const QByteArray chunk = QByteArray("\r\n").repeated(kFloodChunk / 2);
    while (left > 0 && socket->bytesToWrite() < 4 * kFloodChunk) {
        const qint64 n = qMin(left, kFloodChunk);
        socket->write(chunk.constData(), n);
        left -= n;
    }
    socket->setProperty(kFloodLeftProperty, left);
    // bytesWritten still fires while the last bytes drain, so the mark keeps the close from being
    // repeated.
    if (left == 0 && !socket->property(kDoneProperty).toBool()) {
        socket->setProperty(kDoneProperty, true);
        socket->disconnectFromHost();
    }
}
