#pragma once

#include <QByteArray>

#include <atomic>

#include "platform/Clipboard.h"

// X11Selection: the clipboard of an X display (its CLIPBOARD selection) read over a connection of
// its own, so that the reading may run off the window's thread, and as long as the program that
// owns the clipboard takes to hand it over: Qt's clipboard is read on the window's thread only and
// gives nothing after five seconds, while a table of twenty thousand rows copied in a word
// processor is tens of megabytes of HTML, which the owner may take that long to make and send
// (in pieces: the INCR transfer of the ICCCM).
class X11Selection {
public:
    // How long the owner may stay silent before the reading gives up (a program that hangs).
    static constexpr int kМолчаниеМс = 30000;

    // The text and, where `withHtml` asks for it or there is no text, the HTML of the clipboard of
    // `display` (the DISPLAY variable's form; empty: the variable's own), as Qt's clipboard gives
    // them: the text from UTF-8 ("text/plain;charset=utf-8", UTF8_STRING, "text/plain") or
    // Latin-1 (STRING, TEXT), the HTML made UTF-8 (ClipboardHtmlAsUtf8). Gives nothing once
    // `stop` is set; `failure` says why where the display or the owner did not answer.
    static ClipboardContents прочитать(const QByteArray& display, bool withHtml, const std::atomic<bool>& stop,
                                       int молчаниеМс = kМолчаниеМс);
};
