#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

/// A web server on 127.0.0.1 for the tests, serving one fixed answer. It records every request it is
/// sent (its bytes up to the blank line) and answers as it is told: at once, never, a byte at a time, or
/// with a body of any size. It also serves as a proxy: it answers whatever address it is asked for.
class HttpTestServer final : public QObject {
public:
    HttpTestServer();
    ~HttpTestServer() override;

    quint16 port() const { return m_server.serverPort(); }
    /// "http://127.0.0.1:PORT" followed by `path`.
    QByteArray url(const QByteArray& path = "/upd-news/v18.txt") const;

    /// Every request gets `response` (status line, headers and body, as given) and the connection closes.
    void answer(const QByteArray& response);
    /// A request for `path` gets `response` instead of the usual answer.
    void answerPath(const QByteArray& path, const QByteArray& response);
    /// Requests are read and never answered; the connection stays open.
    void stayQuiet();
    /// The answer goes out one byte every `intervalMs` milliseconds.
    void drip(const QByteArray& response, int intervalMs);
    /// `head` (status line and headers), then a body of `bodySize` bytes, as fast as the client takes it:
    /// `bodyStart`, then line breaks.
    void flood(const QByteArray& head, const QByteArray& bodyStart, qint64 bodySize);

    /// Called with each request as it is complete.
    std::function<void(const QByteArray& request)> onRequest;

    QList<QByteArray> requests() const { return m_requests; }
    int connections() const { return m_connections; }
    /// Connections that the client closed before the server was done with them.
    int leftByClient() const { return m_leftByClient; }

    /// "HTTP/1.0 <status> <reason>", a text content type, the length, and the body.
    static QByteArray Response(const QByteArray& body, int status = 200);
    /// A redirect to `location`.
    static QByteArray Redirect(const QByteArray& location, int status = 302);

private:
    enum class Behaviour { Answer, Quiet, Drip, Flood };
    void accept();
    void respond(QTcpSocket* socket, const QByteArray& path);
    void pump(QTcpSocket* socket);

    QTcpServer m_server;
    Behaviour m_behaviour = Behaviour::Answer;
    QByteArray m_response;
    QHash<QByteArray, QByteArray> m_paths;
    int m_dripMs = 1000;
    qint64 m_floodSize = 0;
    QList<QByteArray> m_requests;
    int m_connections = 0;
    int m_leftByClient = 0;
};
