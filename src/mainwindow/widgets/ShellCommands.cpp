#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include "mainwindow/widgets/ShellCommands.h"

#include "app/ShellServices.h"
#include "app/WindowPlacement.h"
#include "calc/PhraseMenuCalls.h"
#include "editor/CommandRegistry.h"
#include "editor/CommandTables.h"
#include "editor/EditButton.h"
#include "editor/GridRows.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/ControlUndo.h"
#include "mainwindow/widgets/DrawingHandOversInWindow.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/ShellWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "mainwindow/widgets/PortalPanel.h"
#include "editor/widgets/SectionEditor.h"
#include "editor/widgets/ShellKeyFilter.h"
#include "model/GenerationSwitch.h"
#include "model/XmlVersion.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "planfile/GenerationChange.h"
#include "planfile/PlanCommands.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "print/TextSnippets.h"
#include "print/widgets/PrintDialogs.h"
#include "print/widgets/SnippetMenu.h"
#include "editor/widgets/ClipboardCommands.h"

namespace {

// The element number of a control or of the field control it lies in; -1 for none.
int элементФокуса(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const int e = ЭлементНомер(w);
        if (e >= 0)
            return e;
        if (w->isWindow())
            break;
    }
    return -1;
}

bool ячейковыйРедактор(const QWidget* w) {
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (СтрокиТаблицы::РедакторЯчейки(w->objectName()))
            return true;
    return false;
}

// The calculate command pops up a field's phrase menu at the mouse pointer.
class МенюФразОкна final : public МенюФразРасчета {
public:
    explicit МенюФразОкна(ShellCommands& shell) : m_shell(shell) {}
    bool показать(int element) override { return m_shell.ПоказатьМенюФраз(element, QCursor::pos()); }

private:
    ShellCommands& m_shell;
};

}  // namespace

ShellCommands::ShellCommands(ShellWindow& window)
    : QObject(window.окно()),
      m_window(window),
      m_portal(new PortalPanel),
      m_versionMenu(new QMenu(window.окно())),
      m_autoSaveTimer(new QTimer(this)) {
    // Версия1: item i stands for the generation 7 - i (7 meaning 8).
    m_versionMenu->setObjectName(QStringLiteral("Версия"));
    const auto& captions = ПодписиМенюВерсий();
    for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
        QAction* item = m_versionMenu->addAction(captions[i]);
        item->setObjectName(QStringLiteral("Версия1"));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, i] {
            int target = ВерсияПунктаМеню(i);
            СменаВерсии::СменитьВерсиюXML(m_window.planEnvironment(), target);
            m_window.planCommands().ПоказатьИмяПлана();
        });
    }

    m_window.sectionEditor()->setPortalPanel(m_portal);
    connect(m_portal->sendButton(), &QPushButton::clicked, this, &ShellCommands::sendPlan);
    // The panel's own sending and refreshing end with the panel read again: the exchange window
    // they leave on top keeps the main window from being activated, which would read it.
    connect(m_portal->refreshButton(), &QPushButton::clicked, this, [this] {
        m_window.commands().выполнить(QStringLiteral("btnRefresh"));
        refreshPortalStatus();
    });
    connect(m_portal->infoButton(), &QPushButton::clicked, this,
            [this] { m_window.commands().выполнить(QStringLiteral("btnInfo")); });
    connect(m_portal->hideButton(), &QPushButton::clicked, this, [this] {
        m_window.commandTable().button(QStringLiteral("keyPortal"))->setChecked(false);
        portalToggled();
    });
    connect(m_portal->helpButton(), &QPushButton::clicked, this, [] {
        ОткрытьРуководство(ВерсияXML(), QStringLiteral("ExchangeWindow"),
                           QStringLiteral("Панель «Обмен информацией с Росреестром:»"));
    });

    // The timer of one minute that carries auto-save.
    m_autoSaveTimer->setInterval(60 * 1000);
    connect(m_autoSaveTimer, &QTimer::timeout, this, &ShellCommands::autoSaveTick);
    m_autoSaveTimer->start();
    // A plan saved by hand, opened or new: the interval counts from then.
    // The exchange panel's status follows the plan opened or made.
    m_window.planCommands().setPlanSettled([this] {
        m_autoSave.сначала();
        refreshPortalStatus(true);
    });

    register_();
    m_calcMenus = std::make_unique<МенюФразОкна>(*this);
    m_drawingHandOvers = std::make_unique<DrawingHandOversInWindow>(m_window);
}

ShellCommands::~ShellCommands() {
    m_window.planCommands().setPlanSettled({});
}

void ShellCommands::register_() {
    CommandRegistry& r = m_window.commands();
    SectionEditor* editor = m_window.sectionEditor();

    r.зарегистрировать(QStringLiteral("keyPod"), [this, editor] {
        editor->setHintPanelShown(m_window.commandTable().button(QStringLiteral("keyPod"))->isChecked());
    });
    r.зарегистрировать(QStringLiteral("keyPortal"), [this] { portalToggled(); });
    r.зарегистрировать(QStringLiteral("keyChange"), [this] { showVersionMenu(); });
    r.зарегистрировать(QStringLiteral("keyRed"), [this] { editCurrent(); });
    r.зарегистрировать(QStringLiteral("RAdd"), [this] {
        QString name;
        SectionInstanceCommands(m_window.editorEngine()).ДобавитьРаздел(name, false);
    });
    r.зарегистрировать(QStringLiteral("RDel"), [this] { SectionInstanceCommands(m_window.editorEngine()).УдалитьРаздел(); });
    // The rows of the grid in use; Delete in a grid is the grid's own key.
    r.зарегистрировать(QStringLiteral("RowAdd"), [editor] { editor->ВставитьСтроки(); });
    r.зарегистрировать(QStringLiteral("RowDel"), [editor] { editor->УдалитьСтроки(false); });
    r.зарегистрировать(QStringLiteral("Help"), [] { ОткрытьРуководство(ВерсияXML()); });
    r.зарегистрировать(QStringLiteral("Undo"), [this] { undo(); });
    r.зарегистрировать(QStringLiteral("keySim"), [this] { chooseSymbol(); });
    r.зарегистрировать(КлючиКлавиш::СброситьПоложения, [] { СброситьПоложениеОкон(); });
    // No self-update: the program comes in the system's packages.
    r.зарегистрировать(QStringLiteral("keyUpdate"), [] {
        const QString text = QStringLiteral("Программа обновляется вместе с пакетами системы через ее менеджер пакетов.");
        statusSink().showStatus(text);
        prompter().message(text, MessageButtons::Ok, MessageIcon::Information);
    });
    // Nothing names what "Экспортировать..." exports.
    r.зарегистрировать(QStringLiteral("keyExp"), [] {
        КомандаНедоступна(ИмяКоманды(QStringLiteral("keyExp")));
        statusSink().showStatus(QStringLiteral("Файл не экспортирован."));
    });
}

// --- keyRed --------------------------------------------------------------------------------

void ShellCommands::editCurrent() {
    const auto edit = [this] {
        if (m_edit)
            m_edit();
        else
            КомандаНедоступна(ИмяКоманды(QStringLiteral("keyRed")));
    };
    const auto browse = [this](int e) {
        if (m_browse)
            m_browse(e);
        else
            КомандаНедоступна(QStringLiteral("Обзор..."));
    };
    SectionEditor* editor = m_window.sectionEditor();
    QWidget* focus = QApplication::focusWidget();
    if (ячейковыйРедактор(focus)) {
        edit();
        editor->hideFloatingEditors();
        return;
    }
    const ДействиеКнопкиРедактировать action =
        РешитьКнопкуРедактировать(m_window.editorEngine().descriptions(), элементФокуса(focus));
    using Вид = ДействиеКнопкиРедактировать::Вид;
    switch (action.вид) {
    case Вид::Ничего:
        return;
    case Вид::ОбзорПоля:
        browse(action.элемент);
        return;
    case Вид::ОбзорПредыдущего:
        if (QWidget* button = editor->Элемент(action.элемент, 3))
            button->setFocus();
        browse(action.элемент);
        return;
    case Вид::Редактирование:
        edit();
        editor->hideFloatingEditors();
        return;
    }
}

void ShellCommands::txtEdit_DblClick() {
    const int element = m_window.editorEngine().FGIndex;
    const TextGrid* grid = currentPlan().grid(element);
    if (!grid || !grid->contains(grid->row, grid->col) || grid->row < 1)
        return;
    if (grid->backColor(grid->row, grid->col) == ЦветЯчейкиПоддокумента)
        m_window.нажатьКнопку(QStringLiteral("keyRed"));
}

// --- keyChange -----------------------------------------------------------------------------

void ShellCommands::showVersionMenu() {
    QToolBar* bar = m_window.commandBar();
    QWidget* button = bar->widgetForAction(m_window.commandTable().button(QStringLiteral("keyChange")));
    QPoint at = bar->mapToGlobal(QPoint(0, bar->height()));
    if (button)
        at = button->mapToGlobal(QPoint(0, button->height()));
    m_versionMenu->popup(at);
}

void ShellCommands::showVersionChecks(const std::array<bool, 6>& checks) {
    const QList<QAction*> items = m_versionMenu->actions();
    for (int i = 0; i < items.size() && i < static_cast<int>(checks.size()); ++i)
        items[i]->setChecked(checks[static_cast<size_t>(i)]);
}

// --- Undo and symbols ----------------------------------------------------------------------

void ShellCommands::undo() {
    // ОтменитьВвод: the focused control undoes its own last edit (in a grid, the editor open
    // over the cell); a control with nothing to undo leaves a word in the status line.
    if (!ОтменитьВводВ(QApplication::focusWidget()))
        statusSink().showStatus(QString::fromUtf16(кНечегоОтменять));
}

void ShellCommands::chooseSymbol() {
    // Only a text control that takes typing gets a symbol (a field or a cell editor, whose
    // grid's selected cells may take it): a grid itself, a disabled or a locked field stop
    // silently.
    QWidget* focus = QApplication::focusWidget();
    const bool cellEditor = ячейковыйРедактор(focus);
    if (!focus || !focus->isEnabled() || (ShellKeyFilter::вТаблице(focus) && !cellEditor))
        return;
    bool editable = false;
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        editable = combo->isEditable();
    else if (auto* line = qobject_cast<QLineEdit*>(focus))
        editable = !line->isReadOnly();
    else if (auto* text = qobject_cast<QTextEdit*>(focus))
        editable = !text->isReadOnly();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        editable = !plain->isReadOnly();
    if (!editable || (элементФокуса(focus) < 0 && !cellEditor))
        return;
    auto* clipboard = m_window.окно()->findChild<ClipboardCommands*>();
    if (!clipboard)
        return;
    // A combo box loses its selection while the dialog has the focus.
    clipboard->КомбоНачалоВыделения = -1;
    clipboard->КомбоДлинаВыделения = 0;
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->lineEdit()) {
        const QLineEdit* edit = combo->lineEdit();
        clipboard->КомбоНачалоВыделения = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        clipboard->КомбоДлинаВыделения = static_cast<int>(edit->selectedText().size());
    }
    // The dialog may close a cell editor: its grid then takes the symbol.
    const QPointer<QWidget> target = focus;
    QPointer<GridView> grid;
    for (QWidget* w = focus; w && !grid; w = w->parentWidget())
        grid = qobject_cast<GridView*>(w);
    const std::optional<QString> symbol = ПоказатьВставкуСимвола(m_window.окно());
    if (!symbol)
        return;
    QWidget* into = target ? target.data() : grid.data();
    if (!into)
        return;
    into->setFocus();
    clipboard->ВставитьСИМВ(*symbol, into);
}

// --- The exchange panel --------------------------------------------------------------------

void ShellCommands::portalToggled() {
    const bool shown = m_window.commandTable().button(QStringLiteral("keyPortal"))->isChecked();
    m_window.sectionEditor()->setPortalShown(shown);
    refreshPortalStatus();
}

void ShellCommands::refreshPortalStatus(bool evenHidden) {
    if (m_sendingStatus && (evenHidden || m_portal->isVisibleTo(m_window.sectionEditor())))
        m_portal->statusLabel()->setText(m_sendingStatus());
}

void ShellCommands::sendPlan() {
    // A changed plan is offered to be saved before its package goes; a plan only opened is not
    // asked about (the question would call it changed).
    const Answer answer = КомандыПлана::СохранитьСпросить(m_window.planEnvironment());
    m_window.planCommands().ПоказатьИмяПлана();
    if (answer == Answer::Cancel)
        return;
    m_window.commands().выполнить(QStringLiteral("btnSend"));
    refreshPortalStatus();
}

// --- Phrase menus --------------------------------------------------------------------------

bool ShellCommands::ПоказатьМенюФраз(int element, const QPoint& globalPos) {
    auto& descriptions = m_window.editorEngine().descriptions();
    if (element < 0 || ИндексОписания(element) >= descriptions.fieldCount())
        return false;
    СменаВерсии::ОпределитьВерсиюСхемы(currentPlan());
    const МенюФраз menu = МенюДляПоля(descriptions.ЗаклИмя(ИндексОписания(element)), ВерсияXML());
    if (menu == МенюФраз::Нет)
        return false;
    ЭлементМеню = element;
    if (menu == МенюФраз::ФрагментыТекста) {
        if (!m_snippets) {
            m_snippets = new SnippetMenu(currentPlan(), descriptions, m_window.окно());
            m_snippets->setUnavailable([](const QString& command) { КомандаНедоступна(command); });
        }
        m_snippets->показать(m_window.sectionEditor()->Элемент(element, 0), globalPos, ФрагментыТекста::ПутьФайла());
        return true;
    }
    m_phrases = ФразыМеню(menu);
    if (!m_phraseMenu) {
        m_phraseMenu = new QMenu(m_window.окно());
        connect(m_phraseMenu, &QMenu::triggered, this,
                [this](QAction* item) { ВставитьФразу(item->data().toInt()); });
    }
    m_phraseMenu->clear();
    const char* names[] = {"", "КРНаименование1", "ОУВидИспользования102", "ОУВидИспользования103", "АдресУчастка1", ""};
    m_phraseMenu->setObjectName(QString::fromUtf8(names[static_cast<int>(menu)]));
    // A phrase longer than the menu's width shows its beginning, the whole phrase as its tip.
    m_phraseMenu->setToolTipsVisible(true);
    const QFontMetrics metrics(m_phraseMenu->font());
    // As wide as 760 px where the screen has room, else the screen's width but for the menu's
    // own margins and the room for an item's check and shortcut: the menu stays whole on it.
    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = m_window.окно()->screen();
    const int width = screen ? std::min(760, screen->availableGeometry().width() - 120) : 760;
    for (int i = 0; i < m_phrases.size(); ++i) {
        const QString text = metrics.elidedText(m_phrases[i], Qt::ElideRight, width);
        QAction* item = m_phraseMenu->addAction(QString(text).replace(u'&', QStringLiteral("&&")));
        item->setData(i);
        if (text != m_phrases[i])
            item->setToolTip(m_phrases[i]);
    }
    m_phraseMenu->popup(globalPos);
    return true;
}

void ShellCommands::ВставитьФразу(int index) {
    if (index < 0 || index >= m_phrases.size() || ЭлементМеню < 0)
        return;
    PlanDocument& plan = currentPlan();
    if (!plan.hasValue(ЭлементМеню))
        return;
    plan.setValue(ЭлементМеню, ДобавитьФразу(plan.value(ЭлементМеню), m_phrases[index]));
}

// --- Auto-save -----------------------------------------------------------------------------

int ShellCommands::СколькоМинут() const {
    const int d = m_window.editorEngine().descriptions().НомерЗакладки(QStringLiteral("МПАвтоФайл"));
    if (d < 0)
        return 0;
    return ::СколькоМинут(currentPlan().value(НомерЭлемента(1, d)));
}

bool ShellCommands::busy() const {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    return ячейковыйРедактор(QApplication::focusWidget());
}

void ShellCommands::autoSaveTick() {
    if (m_autoSave.минутаПрошла(СколькоМинут(), currentPlan().ПланИзменен(), busy()))
        m_window.commands().выполнить(QStringLiteral("Save"));
}
