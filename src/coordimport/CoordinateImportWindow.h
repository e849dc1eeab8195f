#pragma once

#include "coordimport/FileColumns.h"

class ДиалогMIF;
class ДиалогИмпортаТекста;
class ДиалогПараметровВставки;
class ДиалогСтилейПоУмолчанию;
class ДиалогТаблицы;

// The dialogs of one coordinate import, shown over the window that started it: "Параметры
// вставки", the default styles of a drawing section ("Импорт сведений"), "Параметры импорта" of
// a delimited text, "Параметры импорта из MapInfo", the table import window (the columns of
// an office table, the parcel of an object file) and «Столбцы файла» (the question put where a
// file's rows cannot tell its columns). The command and the readers reach them
// through the run (`run.окно()`). The main window gives its own, made over it when a run first
// asks for each; a window without them gives the dialogs that say in one line that they are not
// available and are never confirmed.
class ОкноИмпортаТочек {
public:
    virtual ~ОкноИмпортаТочек() = default;
    virtual ДиалогПараметровВставки& диалогПараметров();
    virtual ДиалогСтилейПоУмолчанию& диалогСтилей();
    virtual ДиалогИмпортаТекста& диалогТекста();
    virtual ДиалогMIF& диалогMIF();
    virtual ДиалогТаблицы& диалогТаблицы();
    virtual ДиалогСтолбцов& диалогСтолбцов() { return m_нетСтолбцов; }

private:
    НедоступныйДиалогСтолбцов m_нетСтолбцов;
};
