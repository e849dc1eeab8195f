/*
 * Runs the main window's copy, paste, symbol insertion and copy from another tab. The registered
 * commands look up the focused control at the moment they run. Copy and paste then go straight to
 * ClipboardCore, while the copy from another tab works out which fields are meant and hands them
 * over with the engine's plan and a few callbacks. Symbol insertion is decided here, between a
 * date field, a caret and grid cells. When a floating cell editor has the focus, its grid is found
 * through the engine's FGIndex.
 */
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

#include "editor/widgets/ClipboardCommands.h"

#include "editor/widgets/ClipboardCore.h"

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "calc/ListChoice.h"
#include "editor/ClipboardText.h"
#include "editor/CommandRegistry.h"
#include "editor/CopyFromInstance.h"
#include "editor/GridRows.h"
#include "editor/SectionEditorEngine.h"
#include "editor/TablePaste.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/ListChoiceWindow.h"
#include "editor/widgets/CommandWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Clipboard.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "platform/widgets/SystemClipboard.h"

namespace {

const QString кВставкаНет = QStringLiteral("Вставка не выполнена.");
// Shown for dates and grid cells; an insertion at a caret that succeeds reports nothing.
const QString кВставкаДа = QStringLiteral("Вставка успешно выполнена.");

}  // namespace

// The window's widget is the QObject parent, so Qt deletes this object together with it;
// references from systemClipboard() and listChoice() are good only until then.
ClipboardCommands::ClipboardCommands(CommandWindow& window)
    : QObject(window.окно()),
      m_window(window),
      m_systemClipboard(std::make_unique<SystemClipboard>()),
      m_choice(std::make_unique<ОкноВыбораИзСписка>(window.окно())) {}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the complete types.
ClipboardCommands::~ClipboardCommands() = default;

void ClipboardCommands::registerCommands() {
    CommandRegistry& commands = m_window.commands();
    // The handlers capture `this`, so the registry must not run them after this object is gone.
    commands.зарегистрировать(QStringLiteral("Copy"), [this] { Копировать(); });
    commands.зарегистрировать(QStringLiteral("Paste"), [this] { Вставить(true); });
    commands.зарегистрировать(QStringLiteral("PasteKey"), [this] { Вставить(true); });
    commands.зарегистрировать(QStringLiteral("keyCopyFrom"), [this] { CopyFrom(); });
}

// Gives the grid a floating cell editor belongs to; the result can be null, which the caller
// checks.
GridView* ClipboardCommands::сеткаFG() const {
    return m_window.sectionEditor()->gridOf(m_window.editorEngine().FGIndex);
}

// --- Copy and Paste: the editor windows' one piece ------------------------------------------

void ClipboardCommands::Копировать() { ClipboardCore::Копировать(m_window, ClipboardCore::активный()); }

void ClipboardCommands::Вставить(bool insert) { ClipboardCore::Вставить(m_window, ClipboardCore::активный(), insert); }

// --- Symbols -------------------------------------------------------------------------------

void ClipboardCommands::ВставитьСИМВ(const QString& text, QWidget* target) {
    QWidget* control = ClipboardCore::активный(target ? target : QApplication::focusWidget());
    const QString name = control ? control->objectName().toUpper() : QString();
    // No control, or a name under three characters, ends the call without a status.
    if (name.size() < 3)
        return;
    if (auto* date = qobject_cast<QDateEdit*>(control); date && name.startsWith(u"DT")) {
        // "05.03.2024" sets the date; text that doesn't parse leaves the field as it was.
        const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (d.isValid())
            date->setDate(d);
        statusSink().showStatus(d.isValid() ? кВставкаДа : кВставкаНет);
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(control);
    auto вКурсор = [&] {
        // Only a combo box uses the remembered selection; a start of -1 makes the core take the
        // box's current selection or caret.
        const bool remembered = combo && КомбоНачалоВыделения >= 0;
        if (!ClipboardCore::вставитьУКурсора(control, text, remembered ? КомбоНачалоВыделения : -1,
                              remembered ? КомбоДлинаВыделения : 0))
            statusSink().showStatus(кВставкаНет);
        // Cleared after use, so the next insertion can't replace text at stale positions.
        КомбоНачалоВыделения = -1;
        КомбоДлинаВыделения = 0;
    };
    // A field that has the focus takes the tag at its caret.
    if (ЭлементНомер(control) >= 0 && !qobject_cast<GridView*>(control)) {
        вКурсор();
        return;
    }
    GridView* view = name.startsWith(u"FG") ? qobject_cast<GridView*>(control)
                                            : (ClipboardCore::редакторЯчейки(control->objectName()) ? сеткаFG() : nullptr);
    TextGrid* grid = view ? view->grid() : nullptr;
    if (!grid) {
        вКурсор();
        return;
    }
    // The current cell may lie below or right of the selection's other end: row 5 with rowSel 2
    // becomes r1 = 2, r2 = 5.
    int r1 = grid->row, r2 = grid->rowSel, c1 = grid->col, c2 = grid->colSel;
    if (r2 < r1)
        std::swap(r1, r2);
    if (c2 < c1)
        std::swap(c1, c2);
    const bool several = r1 != r2 || c1 != c2;
    if (several) {
        // Closed before the cells are written, so the editor can't commit its old text over the
        // symbol; it stays closed even if the answer is No.
        view->closeFloatingEditor();
        if (prompter().message(QStringLiteral("Вставить символ в выделенные ячейки?"), MessageButtons::YesNo,
                               MessageIcon::Question) != Answer::Yes) {
            statusSink().showStatus(кВставкаНет);
            return;
        }
        const ИдетЗагрузкаНаВремя loading;
        grid->setRedraw(false);
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) {
                grid->setText(r, c, text);
                grid->setPicture(r, c, -1);
            }
        // Puts the selection back with its corners in order, the current cell at the top left.
        grid->row = r1;
        grid->col = c1;
        grid->rowSel = r2;
        grid->colSel = c2;
        grid->setRedraw(true);
        statusSink().showStatus(кВставкаДа);
        return;
    }
    // With one cell being edited, the symbol goes in at the editor's caret and the rest of the
    // text stays.
    if (ClipboardCore::редакторЯчейки(control->objectName())) {
        вКурсор();
        return;
    }
    // The grid itself (no caret): the tag becomes the current cell's text.
    grid->setText(r1, c1, text);
    grid->setPicture(r1, c1, -1);
    statusSink().showStatus(кВставкаДа);
}

// --- Copy from another tab -----------------------------------------------------------------

void ClipboardCommands::CopyFrom() {
    SectionEditorEngine& engine = m_window.editorEngine();
    QWidget* control = ClipboardCore::активный();
    const QString name = control ? control->objectName() : QString();
    // No control or a cell editor means the last entered grid, the tab bar means all fields, and
    // another control means its own element.
    КопированиеИзВкладки::Область область;
    if (!control || ClipboardCore::редакторЯчейки(name))
        область.элемент = engine.FGIndex;
    else if (name == u"TS1")
        область.всеПоля = true;
    else
        область.элемент = ЭлементНомер(control);
    КопированиеИзВкладки::Среда среда{engine.plan(), engine.descriptions(), engine.tabs(), engine.selectedTab(), {}, {}, {}};
    среда.выбрать = [](const QString& caption, const QList<QPair<QString, int>>& entries) -> std::optional<int> {
        ЗапросВыбора request;
        request.заголовок = caption;
        request.надписьСписка = QStringLiteral("Выберите раздел из списка:");
        for (const auto& [text, number] : entries)
            request.пункты.append({text, number});
        // The answer is the number paired with the entry, not its position: from ("A", 4) and
        // ("B", 7), choosing "B" gives 7. No choice gives nullopt.
        const std::optional<ЗапросВыбора::Пункт> chosen = выборИзСписка().выбрать(request);
        return chosen ? std::optional<int>(chosen->данные) : std::nullopt;
    };
    среда.убратьКомбо = [this] { m_window.sectionEditor()->hideFloatingEditors(); };
    среда.заголовокОкна = [this] { m_window.ЗаголовокОкна(); };
    КопированиеИзВкладки::CopyFrom(среда, область);
}
