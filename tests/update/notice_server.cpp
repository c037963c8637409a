// The notice server of the end-to-end tests, standing in for the maker's site as the menu's proxy.
// Usage: notice_server LOG answer FILE   every request gets FILE's bytes as the body of a "200 OK"
//        notice_server LOG quiet         requests are read and never answered
//        notice_server LOG flood FILE    a "200 OK" whose body is FILE's bytes and then line breaks, 10 MB
//        notice_server LOG garbage FILE  FILE's bytes after a status line that is no status line
//        notice_server LOG drip FILE     the "200 OK" answer, one byte a second
//        notice_server LOG short FILE    a "200 OK" announcing 100 bytes more than FILE's, which are all that
//                                        come before the connection closes
//        notice_server LOG badchunk FILE a chunked "200 OK": FILE's bytes as one chunk, then a chunk whose
//                                        size line is no number
// Prints the port it listens on (127.0.0.1) as its first line and appends every request it reads to LOG.
#include "common/HttpTestServer.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2)
        return 2;
    HttpTestServer server;
    const QString mode = args.at(1);
    if (mode == QLatin1String("quiet") && args.size() == 2) {
        server.stayQuiet();
    } else if (args.size() == 3) {
        QFile file(args.at(2));
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        const QByteArray notice = file.readAll();
        if (mode == QLatin1String("answer"))
            server.answer(HttpTestServer::Response(notice));
        else if (mode == QLatin1String("flood"))
            server.flood("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n", notice, 10 * 1000 * 1000);
        else if (mode == QLatin1String("garbage"))
            server.answer("HTTP/1.0 two hundred OK\r\n\r\n" + notice);
        else if (mode == QLatin1String("drip"))
            server.drip(HttpTestServer::Response(notice), 1000);
        else if (mode == QLatin1String("short"))
            server.answer("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                          QByteArray::number(notice.size() + 100) + "\r\n\r\n" + notice);
        else if (mode == QLatin1String("badchunk"))
            server.answer(
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n" +
                QByteArray::number(notice.size(), 16) + "\r\n" + notice + "\r\nzz\r\nmore\r\n0\r\n\r\n");
        else
            return 2;
    } else {
        return 2;
    }
    const QString logPath = args.at(0);
    server.onRequest = [logPath](const QByteArray& request) {
        QFile log(logPath);
        if (log.open(QIODevice::WriteOnly | QIODevice::Append))
            log.write(request);
    };
    std::printf("%u\n", unsigned(server.port()));
    std::fflush(stdout);
    return application.exec();
}
