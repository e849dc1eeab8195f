#pragma once

#include <QString>

#include <functional>

#include "plan/PlanDocument.h"
#include "subdoc/SubdocReader.h"
#include "subdoc/SubdocValues.h"

class SubdocOwner;
class SubdocShellWindow;
struct ОкноПоддокумента;

// SubdocDocument: the document a sub-document editor edits and what is done to it whole: its
// values (those of the controls, the declarant variant, the fields greyed and locked), read from
// the owner or the copy when the window opens and written back by the save; the unsaved mark
// NoSaveM, which follows the document's own; the owner's damaged text, kept until replaced; the
// question for unsaved changes; the clearing, the default tables of an emptied document and the
// numbering of the tables' rows; the calculation; and whether the window's own code is filling
// the controls (ИдетЗаполнениеПоддокумента), which silences the document's changes meanwhile.
class SubdocDocument final : private PlanObserver {
public:
    // What the document asks of the window beside its interface.
    struct Окно {
        std::function<void()> заголовок;         // the caption shows the mark
        std::function<void()> боковыеФайлы;      // the lists' and tables' side files of a save
        std::function<void(int n)> полеИзменено;  // a field the user changed (its switch's rules)
    };
    SubdocDocument(SubdocShellWindow& window, SubdocOwner* owner, Окно hooks);
    ~SubdocDocument() override;
    // Hears the document's changes no more (the window's controls are going).
    void перестатьСлушать();
    SubdocDocument(const SubdocDocument&) = delete;
    SubdocDocument& operator=(const SubdocDocument&) = delete;

    PlanDocument& документ() { return m_document; }
    // The values as the window holds them (the declarant variant, the fields greyed and locked
    // by the rules); значения() takes the controls' values in first.
    ЗначенияПоддокумента& значенияОкна() { return m_values; }
    ЗначенияПоддокумента& значения();
    // Forgets every value before the document is read again (Open).
    void забытьЗначения() { m_values = ЗначенияПоддокумента{}; }

    // NoSaveM and the caption that shows it.
    bool изменен() const { return m_values.изменен; }
    void установитьИзменен(bool changed);
    // Whether a save wrote the owner's value.
    bool сохранен() const { return m_saved; }

    // ИдетЗаполнениеПоддокумента: raised for the scope of the window's own filling.
    bool заполняется() const { return m_filling; }
    class Заполнение {
    public:
        explicit Заполнение(SubdocDocument& document) : m_document(document), m_было(document.m_filling) {
            m_document.m_filling = true;
        }
        ~Заполнение() { m_document.m_filling = m_было; }
        Заполнение(const Заполнение&) = delete;
        Заполнение& operator=(const Заполнение&) = delete;

    private:
        SubdocDocument& m_document;
        bool m_было;
    };

    // The owner's value (or the request's copy) read into the values and the document, which is
    // then unchanged; a damaged text is said at once (the window opens empty). What the opening
    // kept as it found and its message are the window's to say when it is open.
    РезультатОткрытия прочитать();
    // ПеренумероватьТаблицы of the opening: every grid numbered and painted, row by row.
    void пронумероватьТаблицы();
    // The default tables of tablM.txt in an emptied document (no change of it).
    void заполнитьТаблицыПоУмолчанию();

    // СпроситьСохранение for unsaved changes: 2 for Cancel (or a failed save), 6 Yes, 7 No, 0
    // when nothing was asked.
    int спроситьСохранение();
    // СохранитьИЗакрыть: saves; closes the window when asked and the save succeeded.
    bool сохранить(bool закрыть);
    // ОчиститьПоля(mode): the clear command after its question; `emptied` makes the document
    // empty (the window's СоздатьФайл); false when not confirmed.
    bool ОчиститьПоля(int mode, const std::function<void()>& emptied);
    // Расчет: fills the field with the window's focus (the grid last entered under a cell
    // editor) with what the program works out from the sub-document, the main window's plan and
    // the settings.
    void Расчет();
    // Where the save's protocol is shown.
    void setProtocolViewer(std::function<void(const QString&)> viewer) { m_protocolViewer = std::move(viewer); }

private:
    ОкноПоддокумента окноСохранения();
    // PlanObserver
    void valueChanged(int n) override;
    void gridChanged(int n, int row, int col) override;
    // The document's mark lowered by a cell editor that put its cell back (Escape): the window's
    // goes down too when nothing else had raised it before the document's went up.
    void changedFlag(bool changed) override;

    SubdocShellWindow& m_window;
    SubdocOwner* m_owner;
    Окно m_hooks;
    bool m_listening = true;
    std::function<void(const QString&)> m_protocolViewer;
    ЗначенияПоддокумента m_values;
    PlanDocument m_document;
    bool m_filling = false;            // ИдетЗаполнениеПоддокумента
    bool m_changedBeforeEdit = false;  // NoSaveM as the document's own mark went up
    bool m_saved = false;              // a save into the owner succeeded
    bool m_storedTextDamaged = false;  // the owner's text could not be read: kept until replaced
};
