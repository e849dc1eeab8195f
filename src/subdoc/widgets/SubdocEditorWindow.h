#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "editor/widgets/SectionEditor.h"
#include "subdoc/SubdocRequest.h"
#include "subdoc/widgets/SubdocCommandWindow.h"
#include "subdoc/widgets/SubdocDocument.h"
#include "subdoc/widgets/SubdocPageLayout.h"
#include "subdoc/widgets/SubdocToolbar.h"

class QAction;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolBar;
class SubdocBrowseButtons;
class SubdocClipboardCommands;
class SubdocCommands;
class SubdocFieldEvents;
class SubdocNestedEditing;
class SubdocOwner;
class SubdocStatusScope;
class SubdocSymbols;
class ОписаниеПоддокумента;
struct ЗначенияПоддокумента;

// frmMDMulti: the sub-document editor. A modal window that edits one value of its owner whose
// content is a sub-document (a document, an encumbrance, a declarant, a statement ...), or
// serves as the settings dialog (tabs "Настройки" and "Отправка"), or as the editor of a new
// information request. It has no form of its own per kind: the description of the kind drives
// the section engine of the main window (the catalogue entries in the place of sections) over
// a document of the window's own; the declarant variants and the choice rules plug into its
// layout. The result goes to the owner by the save; ДиалогПодтвержден() tells the opener.
// Its commands see it through SubdocShellWindow and SubdocCommandWindow (SubdocCommandWindow.h).
// The window puts together what it holds: its document and what is done to it whole
// (SubdocDocument), the layout of its page with the choice rules and lists (SubdocPageLayout),
// its toolbar with the kinds' menus (SubdocToolbar), the command dispatch, the field events, the
// clipboard, the nested editing, the browse buttons and the symbols.
class SubdocEditorWindow final : public QDialog, public SubdocShellWindow {
    Q_OBJECT
public:
    SubdocEditorWindow(SubdocRequest request, SubdocOwner* owner, QWidget* parent = nullptr);
    ~SubdocEditorWindow() override;

    // Form_Load: false when the kind is not in the catalogue; the window is then not to be
    // shown.
    bool load();
    // A window over the owner (none in settings mode and for a new request) loaded and shown
    // modally over the parent, or handed to the installed SubdocShowHook; true only when a save
    // wrote the value into the owner (SubdocEditorOpener, and a nested editor over its parent).
    static bool открытьМодально(const SubdocRequest& request, SubdocOwner* owner, QWidget* parent);
    // Whether a save wrote the owner's value (exec() then gives Accepted).
    bool ДиалогПодтвержден() const { return m_content->сохранен(); }
    bool loaded() const override { return m_loaded; }

    QWidget* окно() override { return this; }
    const SubdocRequest& request() const override { return m_request; }
    ОписаниеПоддокумента* описание() const override { return m_description.get(); }
    // The values as the controls hold them now (the menu choice and the states included).
    ЗначенияПоддокумента& значения() { return m_content->значения(); }
    SectionEditor* editor() const override { return m_editor; }
    SectionEditorEngine* engine() const override { return m_engine.get(); }
    PlanDocument& документ() override { return m_content->документ(); }

    QToolBar* toolBar() const override { return m_toolbar->toolBar(); }
    QStatusBar* statusBar() const override { return m_status; }
    // A toolbar button by its key ("Save", "keyDeclarant", ...); nullptr for none.
    QAction* кнопка(const QString& key) const override { return m_toolbar->кнопка(key); }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* helpButton() const { return m_help; }
    // The drop-down menus "ОПФ1", "Точки1", "Линии1", "ЗИ1"; nullptr for none.
    QMenu* меню(const QString& name) const override { return m_toolbar->меню(name); }
    // The item marked in a menu, -1 when none; marking one runs its choice.
    int отмеченныйПункт(const QString& menu) const { return m_toolbar->отмеченныйПункт(menu); }
    void выбратьПункт(const QString& menu, int item);

    // NoSaveM and the caption that shows it.
    bool изменен() const { return m_content->изменен(); }
    void установитьИзменен(bool changed) override { m_content->установитьИзменен(changed); }
    // ЗаголовокОкна: formname, followed by " *" while there are unsaved changes.
    void ЗаголовокОкна();

    // --- Field addressing ------------------------------------------------------------------
    // Элемент: mode 0 the value control, 1 the caption, 2 the hint, 3 the button.
    QWidget* Элемент(int n, int mode = 0) override;
    // НомерПоляЭлемента: the element number of a field control, -1 for none.
    int НомерПоляЭлемента(const QWidget* control) const override;
    // Cells: the cells of the table of element n; nullptr for none.
    TextGrid* Cells(int n) override;
    // УбратьКомбо: hides the floating cell editors.
    void УбратьКомбо() override;
    // СледующееПоле: the value control of the next field on the tab after element n that
    // takes the focus, nullptr when none.
    QWidget* СледующееПоле(int n) override { return m_layout->СледующееПоле(n); }

    // --- Commands ---------------------------------------------------------------------------
    // The command dispatch (toolbar, drop-downs, keys) and the field events.
    SubdocCommands& команды() override { return *m_commands; }
    SubdocFieldEvents& поля() { return *m_fieldEvents; }
    // Toolbar1_ButtonClick: presses the button of a key (the field and cell handlers press keyRed).
    bool Toolbar1_ButtonClick(const QString& key);
    // ИдетЗаполнениеПоддокумента: the window's own code fills its controls.
    bool заполняется() const override { return m_content->заполняется(); }
    int версияXML() const override { return m_version; }
    // FGIndexM: the element number of the grid entered last (-1 none).
    int FGIndexM() const override;
    // A check box of the main window's settings ("МПШиринаГраф", "МПФильтр"): ticked or not;
    // nothing when it cannot be read. Read through the owner when the owner is the main window.
    std::optional<bool> флажокГлавногоОкна(const QString& key) const override {
        return m_layout->флажокГлавногоОкна(key);
    }
    // One line in the status bar SB1.
    void сообщить(const QString& text) override;
    // New: after the save question for unsaved changes, the document made empty; the empty
    // document is a change of the value.
    void НовыйДокумент() override;
    // Open (ПереоткрытьДокумент): after the save question for unsaved changes, the value read
    // again from the owner (or the copy); nothing unsaved afterwards.
    void ПереоткрытьДокумент() override;
    // СохранитьИЗакрыть: saves; closes the window when asked and the save succeeded.
    bool сохранить(bool закрыть) override { return m_content->сохранить(закрыть); }
    // Расчет: the calculate command (the button and F9 outside the settings dialog).
    void Расчет() override { m_content->Расчет(); }
    // Where the save's protocol is shown (a modal protocol window by default).
    void setProtocolViewer(std::function<void(const QString&)> viewer) {
        m_content->setProtocolViewer(std::move(viewer));
    }
    void добавитьРаздел() override;
    // СоздатьФайл: the document made empty (fresh controls, the default tables of tablM.txt,
    // every tab laid out once, the first tab selected); asks nothing, leaves NoSaveM alone.
    void СоздатьФайл();
    void удалитьРаздел() override;
    // ОчиститьПоля(mode): the clear command (-1 everything, 0 the print-only values, 1 the XML
    // values) after its question; false when not confirmed.
    bool ОчиститьПоля(int mode);
    // Copy and Paste (`Копировать`, `Вставить`) and their keys.
    SubdocClipboardCommands* буферОбмена() const { return m_clipboard; }
    // Nested editing (Редактирование), the browse buttons with keyRed, symbols and undo.
    SubdocNestedEditing& вложенное() const override { return *m_nested; }
    // Modally over this window (открытьМодально).
    bool открытьВложенный(const SubdocRequest& request, SubdocOwner& owner) override;
    // keyRed through the command dispatch.
    void нажатьРедактировать() override;
    SubdocBrowseButtons& обзор() const { return *m_browse; }
    SubdocSymbols& символы() const { return *m_symbols; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    // The commands of the window's toolbar, clearing, clipboard, rows and nested editing
    // registered in its dispatch, made once by the constructor.
    void wireCommands();
    // The kind's drop-down menus and the buttons it shows or hides, at the load.
    void kindButtons();
    void открыть();
    void storePlacement();
    // The settings dialog opened for the login: the login field takes the focus once shown.
    void фокусНаЛогин();

    SubdocRequest m_request;
    SubdocOwner* m_owner;
    int m_version = 0;
    std::unique_ptr<ОписаниеПоддокумента> m_description;
    // The document, the page's layout and the engine over both: the engine goes first.
    std::unique_ptr<SubdocDocument> m_content;
    std::unique_ptr<SubdocPageLayout> m_layout;
    std::unique_ptr<SectionEditorEngine> m_engine;
    SectionEditor* m_editor = nullptr;
    QStatusBar* m_status;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
    std::unique_ptr<SubdocToolbar> m_toolbar;
    std::unique_ptr<SubdocNestedEditing> m_nested;
    std::unique_ptr<SubdocBrowseButtons> m_browse;
    std::unique_ptr<SubdocSymbols> m_symbols;
    // While the window is open, the program's status texts go to its own status bar.
    std::unique_ptr<SubdocStatusScope> m_statusScope;
    SubdocCommands* m_commands = nullptr;
    SubdocFieldEvents* m_fieldEvents = nullptr;
    SubdocClipboardCommands* m_clipboard = nullptr;
    bool m_loaded = false;  // ЗагрузкаЗавершенаМ
    bool m_focusDone = false;
};
