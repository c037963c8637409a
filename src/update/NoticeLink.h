#pragma once

#include <QByteArray>

/// What a click on a link of the update notice hands to the shell: the link's visible text (code page
/// 1251), with "mailto:" in front when it holds a commercial at.
QByteArray NoticeLinkTarget(const QByteArray& linkText);

/// The notice arrives over plain http from the network, where anybody on the way can change it, so its
/// links may only reach a browser or a mail program: an http, https, ftp or mailto address, or a "www." or
/// "ftp." form (letters in any case). A local path, a file: address or any other scheme is refused. The
/// document viewer, which shows the installation's own files, does not ask this.
bool IsNoticeLinkAllowed(const QByteArray& target);
