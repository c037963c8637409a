#pragma once

#include <QByteArray>

/// Stands in for the shell's "open" verb: hands an address to the desktop's default handler and
/// returns at once. Failures stay silent.
namespace Shell {
/// `address` is 8-bit text in code page 1251. "www." and "ftp." forms gain their scheme first so that
/// they reach the browser.
void Open(const QByteArray& address);
} // namespace Shell
