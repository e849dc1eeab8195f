#pragma once

#include <QString>
#include <QStringList>

#include "geometry/InsertOptions.h"

class СредаПлана;
class ImportRun;
class ДиалогиВыбораЗон;
class ДиалогПараметровВставки;
class ДиалогСтилейПоУмолчанию;

// What an import needs of the main window: the plan environment, the selected tab (its
// section key, the Tag, and its caption) and the tab count, the section commands and the
// closing steps. The main window provides the real one; tests a small one.
class ОкноИмпорта {
public:
    virtual ~ОкноИмпорта() = default;
    virtual СредаПлана& среда() = 0;
    virtual QString ключВкладки() const = 0;
    virtual QString подписьВкладки() const = 0;
    virtual int числоВкладок() const = 0;
    // ДобавитьРаздел("", quiet): an instance of the selected tab's section; the new tab is
    // then the selected one. False when none could be added.
    virtual bool ДобавитьРаздел() = 0;
    // ЕстьДанныеВРазделе of the selected tab's instance.
    virtual bool РазделЗаполнен(const QString& ключ, int экземпляр) = 0;
    // ПоследнийФайл: the plan first among the recent files (the main window does it).
    virtual void ПоследнийФайл() {}
    // VibUch shown modally over the run's choice state (its mode by ИмпортВыборЧастей).
    virtual void ПоказатьВыбор(ImportRun& run) = 0;
    // очиститьВкладку: every field of the section instance emptied (the main window's own
    // clearing; a window without fields has nothing to clear).
    virtual void очиститьВкладку(const QString& ключ, int экземпляр) {
        (void)ключ;
        (void)экземпляр;
    }
    // ДоступностьПолей(0): the enabling rules of the controlling fields applied again after an
    // importer wrote one of them.
    virtual void ДоступностьПолей() {}
    // The tab of this section key and caption selected again (a run rolled back rebuilds the
    // tabs from the plan as it was); nothing when there is no such tab.
    virtual void выбратьВкладку(const QString& ключ, const QString& подпись) {
        (void)ключ;
        (void)подпись;
    }
    // The bounds and zones dialogs of the run, shown over this window. A window without its own
    // gives the ones that say in one line that they are not available.
    virtual ДиалогиВыбораЗон& диалогиЗон();
    // "Параметры вставки" and the default styles of the run's points: a window without its own
    // gives the ones that say in one line that they are not available.
    virtual ДиалогПараметровВставки& диалогПараметров();
    virtual ДиалогСтилейПоУмолчанию& диалогСтилей();
    // A run of several objects says how far it got before each of them (`что`: the status of the
    // object, `сделано` of `всего` done) and goes on only while this says so: false when the user
    // stopped it. The main window shows a progress window with «Отмена» and keeps repainting; a
    // window without one lets the run go on.
    virtual bool ход(const QString& что, int сделано, int всего) {
        (void)что;
        (void)сделано;
        (void)всего;
        return true;
    }
};

// How a run ended.
enum class ИтогИмпорта {
    Выполнен,     // something came in: "Импорт успешно завершен."
    Отменен,      // the user's Отмена ended it, or it could not start: "Импорт не выполнен."
    НеВыполнен,   // refused or nothing came in: "Импорт невыполнен."
};

// The state one import run shares between the command, the choosers, the choice dialog and
// the importers, passed to each of them. A new run starts from these values.
class ImportRun {
public:
    // `параметры`: the "Параметры вставки" the run's dialog shows and writes and its points
    // are laid in by; they outlive the run (the window that starts runs keeps them). `стили`:
    // the default styles the points of a drawing section receive, kept likewise (the styles
    // dialog of the run's window writes the ones its window hands on); a run handed none keeps
    // its own, the first defaults.
    ImportRun(ОкноИмпорта& окно, ПараметрыВставки& параметры) : Параметры(параметры), m_window(окно) {}
    ImportRun(ОкноИмпорта& окно, ПараметрыВставки& параметры, СтилиТочекПоУмолчанию& стили)
        : Параметры(параметры), m_window(окно), m_styles(&стили) {}

    ОкноИмпорта& окно() { return m_window; }
    СтилиТочекПоУмолчанию& стили() { return m_styles ? *m_styles : m_ownStyles; }

    ПараметрыВставки& Параметры;

    // --- The run: cleared by the command at its start ----------------------------------------
    bool ИмпортНеВыполнен = false;      // refused, nothing to import
    bool ИмпортДобавитьДокумент = false;  // something was imported: record the extract
    bool ИмпортОтменен = false;         // the user's Отмена ended the run
    bool ИмпортПрерван = false;         // the user stopped it under way: the plan goes back as it was
    bool ИмпортДиалогПоказан = false;
    int ИмпортЧислоТочек = 0;
    int ИмпортЧислоЗаписей = 0;
    bool ИмпортНомерЧастиЗаписан = false;
    // What the import changed of the file's order or designations, said once when it ends.
    QStringList Замечания;

    // --- The choice: cleared by every chooser ---------------------------------------------------
    // "/*/label--index" per entry before the dialog, "/*/index" per chosen entry after its OK.
    QString ИмпортСтрокаВыбора;
    bool ИмпортВыбранОдин = false;
    bool ИмпортЧастиПредложены = false;
    bool ИмпортВыборЧастей = false;
    int ИмпортРезультатВыбора = 2;

    // --- Inputs of the choice dialog -----------------------------------------------------------
    bool ИмпортВГрафическийРаздел = false;
    bool ИмпортВыборОКС = false;
    bool ИмпортВыборСоставаЕЗП = false;
    bool ИмпортЕЗП = false;
    QString ИмпортОбозначение;          // parts mode: "/*/label" per part; after OK "/*/position"
    QString ИмпортКадастровыйНомер;
    bool ДиалогПодтвержден = false;

    // --- Outputs of the choice dialog's OK -------------------------------------------------------
    bool ИмпортНаРазныеВкладки = false;
    int ИмпортРежимВыбора = 2;            // 0 every part, 1 choose them, 2 none
    int ИмпортОсновнойУчасток = 0;        // -1 for a drawing target
    bool ИмпортКоординатУчастка = true;

    // Clears the run's variables (the command, at the start of a run).
    void начать();
    // Clears the choice state (a chooser, at its start).
    void начатьВыбор();
    // The outcome by the flags the importer left.
    ИтогИмпорта итог() const;

private:
    ОкноИмпорта& m_window;
    СтилиТочекПоУмолчанию* m_styles = nullptr;
    СтилиТочекПоУмолчанию m_ownStyles;
};

// The entries of a choice list after "/*/" (the text before the first separator is
// ignored).
QStringList ЭлементыСписка(const QString& список);
// The number of a list entry: the leading number of "0" and the text.
int ИндексЭлемента(const QString& элемент);
