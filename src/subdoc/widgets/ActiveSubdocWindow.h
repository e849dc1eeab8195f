#pragma once

#include <QPointer>
#include <QWidget>

// `ОкноПоддокумента`: the sub-document editor window loaded last, whose active control the
// mouse wheel serves; every editor sets it at its load, and the unload of any editor (a
// nested one too) sets it to none, until another editor loads. (The save's own window record
// is the struct ::ОкноПоддокумента of SubdocSave.h: another thing.)
namespace Поддокументы {
inline QPointer<QWidget> ОкноПоддокумента;
}  // namespace Поддокументы
