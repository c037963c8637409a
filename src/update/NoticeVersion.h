#pragma once

#include <QByteArray>

/// The n-th field of a text, counting from 1. Fields are the runs of characters other than the full stop;
/// empty runs (leading, trailing or doubled full stops) do not count. A field that does not exist is empty.
QByteArray DotField(const QByteArray& text, int n);

/// Whether the notice's version is newer than the installed one. Only the first and the third field are
/// looked at, each read as a decimal integer (anything else, or nothing, is 0): both first fields must be
/// nonzero and the installed one not greater; both third fields must be nonzero, and the notice's must be
/// greater. A greater first field alone does not make a notice newer.
bool IsNewerVersion(const QByteArray& installed, const QByteArray& notice);
