#pragma once

#include "session/records/QZNotesModel.h"

#include <QString>

#include <optional>

// The text a note is kept in on the server: one JSON object with "Guid",
// "Status" (a number), "Title", "Date", "Cont" and "Keys" in that order and
// no white space. "Cont" is the hex of the text's UTF-8 bytes, so Chinese
// survives; values written in the old 8-bit form still read.
namespace QZNotesStoredForm {

QString write(const QZNotesModel &note);
// Empty when the value is not a JSON object (logged).
std::optional<QZNotesModel> read(const QString &storedValue);

// Upper-case hex of the text's UTF-8 bytes; "" for an empty text.
QString contHex(const QString &text);
// A stored "Cont" as text: all-hex values are decoded (UTF-8, or Latin-1
// when the bytes are not UTF-8), others are plain text. An empty or
// odd-length hex value stays as it was stored. "¥" reads as "￥".
QString readCont(const QString &stored);

// A JSON string literal, quotes included.
QString jsonString(const QString &text);

} // namespace QZNotesStoredForm
