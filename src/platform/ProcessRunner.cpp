#include "platform/ProcessRunner.h"

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

/// Reads one argument after the program name, starting at `pos`, and leaves `pos` after it.
QString takeArgument(const QString& line, qsizetype& pos) {
    QString argument;
    bool quoted = false;
    const qsizetype size = line.size();
    while (pos < size) {
        const QChar c = line.at(pos);
        if (!quoted && isBlank(c))
            break;
        if (c == u'\\') {
            qsizetype run = 0;
            while (pos + run < size && line.at(pos + run) == u'\\')
                ++run;
            pos += run;
            if (pos < size && line.at(pos) == u'"') {
                argument += QString(run / 2, u'\\');
                if (run % 2 == 1) {
                    argument += u'"';
                    ++pos;
                }
                // With an even run the quote is left for the next round, where it groups as usual.
            } else {
                argument += QString(run, u'\\');
            }
            continue;
        }
        if (c == u'"') {
            if (quoted && pos + 1 < size && line.at(pos + 1) == u'"') {
                argument += u'"';
                pos += 2;
                continue;
            }
            quoted = !quoted;
            ++pos;
            continue;
        }
        argument += c;
        ++pos;
    }
    return argument;
}

} // namespace

QStringList ProcessRunner::splitWindowsCommandLine(const QString& commandLine) {
    QStringList words;
    const qsizetype size = commandLine.size();
    qsizetype pos = 0;
    while (pos < size && isBlank(commandLine.at(pos)))
        ++pos;
    if (pos == size)
        return words;

    // The program name is taken as the system takes it when it looks for the file: backslashes are
    // folder separators there, so they escape nothing.
    if (commandLine.at(pos) == u'"') {
        const qsizetype close = commandLine.indexOf(u'"', pos + 1);
        const qsizetype end = close < 0 ? size : close;
        words << commandLine.mid(pos + 1, end - pos - 1);
        pos = close < 0 ? size : close + 1;
    } else {
        const qsizetype start = pos;
        while (pos < size && !isBlank(commandLine.at(pos)))
            ++pos;
        words << commandLine.mid(start, pos - start);
    }

    for (;;) {
        while (pos < size && isBlank(commandLine.at(pos)))
            ++pos;
        if (pos == size)
            break;
        words << takeArgument(commandLine, pos);
    }
    return words;
}
