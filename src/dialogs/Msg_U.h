#pragma once

#include <QByteArray>
#include <QDialog>
#include <cstdint>

enum TMsgKind : uint8_t {
    mkWarning = 0,
    mkInfo = 1,
    mkQuestion = 2,
    mkFontQuestion = 3,
    mkReaderQuestion = 4,
};

/// The menu's one message dialog: title, icon and buttons by kind, sized to its text, centred over the
/// main menu window, modal.
class TMsgFrm;
extern TMsgFrm* MsgFrm;

/// Shows `text` (code page 1251, may hold line breaks) and returns true when the user answered Yes.
bool ShowMsg(const QByteArray& text, uint8_t kind);
