#pragma once

#include <QObject>
#include <QPoint>

#include <array>
#include <functional>
#include <memory>

#include "editor/AutoSave.h"
#include "editor/PhraseMenus.h"
#include "platform/Service.h"

class ShellWindow;
class МенюФразРасчета;
class ПередачиЧертежа;
class PortalPanel;
class QMenu;
class QTimer;
class QWidget;
class SnippetMenu;

// The main window's own commands, registered in its CommandRegistry: the panel switches
// keyPod and keyPortal with the exchange panel's buttons, the version menu of keyChange,
// the edit button keyRed, adding and deleting a section instance, the manual (Help, F1),
// undo in the focused control, the symbol command up to its dialog, the phrase menus,
// Ctrl+F12, the update button, and auto-save. Commands of subsystems that are not built
// yet stay unregistered and answer with the shared line.
class ShellCommands : public QObject {
    Q_OBJECT
public:
    // Over the window as its own commands see it (ShellWindow.h).
    explicit ShellCommands(ShellWindow& window);
    ~ShellCommands() override;

    // The exchange panel frmPortal.
    PortalPanel* portalPanel() const { return m_portal; }
    // The version menu Версия (items Версия1: "Версия 08" ... "Версия 02").
    QMenu* versionMenu() const { return m_versionMenu; }
    // The check marks of the version menu as the generation switch last set them.
    void showVersionChecks(const std::array<bool, 6>& checks);

    // --- keyRed ----------------------------------------------------------------------------
    // What keyRed calls: `ОбзорПоля`(element) for a field filled through a dialog, and
    // `Редактирование` for the rest. Until they are set, each answers with the shared line.
    void setFieldBrowse(std::function<void(int)> browse) { m_browse = std::move(browse); }
    void setEditDispatch(std::function<void()> edit) { m_edit = std::move(edit); }
    // `txtEdit_DblClick`: a double click in the cell text editor presses keyRed when the
    // current cell of the grid entered last is edited through a dialog (back colour
    // &H80C0FF); any other cell: nothing, the double click stays with the text editor.
    void txtEdit_DblClick();

    // --- Phrase menus ------------------------------------------------------------------------
    // The one call that shows the phrase menu of a field (the field events, the calculate
    // command): ЭлементМеню becomes the element; the menu is chosen by the field's key and
    // the plan's generation (read again from the plan's version field). A field without a
    // menu shows nothing and returns false. The conclusion's field pops up the snippet menu
    // ЗИ, rebuilt from temp.txt.
    bool ПоказатьМенюФраз(int element, const QPoint& globalPos);
    // The menu that the last call built (for tests and screenshots); nullptr before.
    QMenu* phraseMenu() const { return m_phraseMenu; }
    // The snippet menu ЗИ; nullptr before its first pop-up.
    SnippetMenu* snippetMenu() const { return m_snippets; }
    // `ЭлементМеню`: the element the last phrase menu was opened for (-1 none).
    int ЭлементМеню = -1;
    // The click on item i of the last menu: the phrase appended to the field ЭлементМеню.
    void ВставитьФразу(int index);

    // --- Auto-save ---------------------------------------------------------------------------
    // `СколькоМинут`: the minutes of the settings field МПАвтоФайл (lAuto).
    int СколькоМинут() const;
    // One tick of the one-minute timer (public for tests).
    void autoSaveTick();
    QTimer* autoSaveTimer() const { return m_autoSaveTimer; }

    // `СостояниеОтправкиПлана` of the exchange subsystem: the status text of the plan's last
    // sending, asked whenever the panel is shown or the window activated, and after a plan
    // was opened or made. Without it the panel keeps the text it has.
    void setSendingStatus(std::function<QString()> status) { m_sendingStatus = std::move(status); }
    // The panel's status refreshed while it is visible (the window's activation), or in any
    // case with `evenHidden` (a plan opened or made).
    void refreshPortalStatus(bool evenHidden = false);

    // The phrase menus and the drawing hand-overs these commands give the calculations; the
    // main window installs them (MainWindow::installServices) while the commands live.
    МенюФразРасчета& calcMenus() { return *m_calcMenus; }
    ПередачиЧертежа& drawingHandOvers() { return *m_drawingHandOvers; }

private:
    void register_();
    void editCurrent();
    void showVersionMenu();
    void undo();
    void chooseSymbol();
    void sendPlan();
    void portalToggled();
    bool busy() const;

    ShellWindow& m_window;
    PortalPanel* m_portal;
    QMenu* m_versionMenu;
    QMenu* m_phraseMenu = nullptr;
    SnippetMenu* m_snippets = nullptr;
    QStringList m_phrases;
    // The phrase menus as the calculate command pops them up.
    std::unique_ptr<МенюФразРасчета> m_calcMenus;
    std::unique_ptr<ПередачиЧертежа> m_drawingHandOvers;
    QTimer* m_autoSaveTimer;
    АвтоСохранение m_autoSave;
    std::function<void(int)> m_browse;
    std::function<void()> m_edit;
    std::function<QString()> m_sendingStatus;
};
