// The notice server of the end-to-end tests, standing in for the maker's site as the menu's proxy.
// Usage: notice_server LOG answer FILE   every request gets FILE's bytes as the body of a "200 OK"
//        notice_server LOG quiet         requests are read and never answered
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
    if (args.at(1) == QLatin1String("answer") && args.size() == 3) {
        QFile notice(args.at(2));
        if (!notice.open(QIODevice::ReadOnly))
            return 2;
        server.answer(HttpTestServer::Response(notice.readAll()));
    } else if (args.at(1) == QLatin1String("quiet")) {
        server.stayQuiet();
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
