#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

/// Stands in for the shell's "open" verb: hands an address to the desktop's default handler and
/// returns at once. Failures stay silent.
namespace Shell {
/// `address` is 8-bit text in code page 1251. "www." and "ftp." forms gain their scheme first so that
/// they reach the browser.
void Open(const QByteArray& address);
/// The address Open hands on for `address`, as the browser or the mail program gets it; invalid where
/// Open hands on nothing.
QUrl AddressFor(const QByteArray& address);
/// What a link's tip says of `address`: the address the browser will visit, written as it is sent (the
/// host in its ASCII form), where the host of a web address holds letters outside ASCII. Such a host can
/// look like another one letter for letter ("vеlquor.by" with a Cyrillic "е"); its ASCII form cannot.
/// Empty for a plain ASCII host, a mail address (the mail program shows it before sending) and an address
/// that is not opened at all.
QString ForeignHostTip(const QByteArray& address);
} // namespace Shell
