/*
 * Builds and runs the sub-document editor, a modal dialog around a section editor. The constructor
 * creates the helpers, the toolbar and the commands; load then turns the request into a
 * description, builds the engine and the editor on it and fills them through открыть. From then on
 * a toolbar key goes to m_commands, whose registry calls the helpers or this window, while
 * m_content and m_layout handle the document and its page. load must succeed before the window is
 * shown, and closeEvent asks about changes and sets the dialog result.
 */
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "subdoc/widgets/SubdocEditorWindow.h"

#include "app/Globals.h"
#include "app/Protocols.h"
#include "app/ShellServices.h"
#include "app/TextHelpers.h"
#include "app/UserFolders.h"
#include "app/widgets/WindowPlacer.h"
#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/SectionEditor.h"
#include "model/XmlOutput.h"
#include "model/XmlVersion.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "subdoc/DeclarantLayout.h"
#include "subdoc/FillDescription.h"
#include "subdoc/PlanRequestNumbers.h"
#include "subdoc/SubdocCommandTable.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocOwner.h"
#include "subdoc/SubdocSideFiles.h"
#include "subdoc/widgets/ActiveSubdocWindow.h"
#include "subdoc/widgets/ProtocolWindow.h"
#include "subdoc/widgets/SubdocBrowseButtons.h"
#include "subdoc/widgets/SubdocClipboardCommands.h"
#include "subdoc/widgets/SubdocCommands.h"
#include "subdoc/widgets/SubdocCopyCommand.h"
#include "subdoc/widgets/SubdocDocument.h"
#include "subdoc/widgets/SubdocFieldEvents.h"
#include "subdoc/widgets/SubdocNestedEditing.h"
#include "subdoc/widgets/SubdocPageLayout.h"
#include "subdoc/widgets/SubdocShowHook.h"
#include "subdoc/widgets/SubdocStatusScope.h"
#include "subdoc/widgets/SubdocSymbols.h"
#include "subdoc/widgets/SubdocToolbar.h"
#include "subdoc/widgets/ToolbarPictures.h"

namespace {

const QStringList кВидыЗапроса{
    QStringLiteral("Выписка о зарегистрированных правах на ОН"), QStringLiteral("Выписка о переходе прав на ОН"),
    QStringLiteral("Справка о содержании правоустанавливающего документа"),
    QStringLiteral("Выписка о правах отдельного лица на имеющиеся у него ОН на территории"),
    QStringLiteral("Выписка о правах отдельного лица на имевшиеся (имеющиеся) у него ОН на территории за период")};

}  // namespace

// request is taken by value, so later changes to m_request, such as the tidied formname or a
// renamed sRVers, do not reach the caller's object.
SubdocEditorWindow::SubdocEditorWindow(SubdocRequest request, SubdocOwner* owner, QWidget* parent)
    : QDialog(parent),
      m_request(std::move(request)),
      m_owner(owner),
      m_status(new QStatusBar(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Отмена"), this)),
      m_help(new QPushButton(QStringLiteral("Помощь"), this)) {
    setObjectName(QStringLiteral("frmMDMulti"));
    // The callbacks use m_layout, which is created only in the next statement because it needs the
    // values held by m_content. They look it up when called, so this works as long as m_content
    // does not call them while it is being constructed.
    m_content = std::make_unique<SubdocDocument>(
        *this, m_owner,
        SubdocDocument::Окно{[this] { ЗаголовокОкна(); }, [this] { m_layout->сохранитьБоковыеФайлы(); },
                             [this](int n) { m_layout->полеИзменено(n); }});
    m_layout = std::make_unique<SubdocPageLayout>(*this, m_content->значенияОкна(), m_owner);
    m_nested = std::make_unique<SubdocNestedEditing>(*this);
    m_browse = std::make_unique<SubdocBrowseButtons>(*this, *m_nested);
    m_symbols = std::make_unique<SubdocSymbols>(*this);
    m_commands = new SubdocCommands(*this);
    m_fieldEvents = new SubdocFieldEvents(*this);
    if (номераЗапросовПлана().список)
        m_fieldEvents->setRequestNumbers(номераЗапросовПлана().список);
    setModal(true);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    m_request.formname = НормализоватьПробелы(QString(m_request.formname));
    // The first version available wins: a positive one in the request, then the owner's
    // description, then the global one. A request with 0 and an owner at 8 gives 8.
    m_version = m_request.версияXML > 0 ? m_request.версияXML
                : m_owner                ? m_owner->описание().ВерсияXML()
                                         : ::ВерсияXML();
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_status->setObjectName(QStringLiteral("SB1"));
    m_status->setSizeGripEnabled(false);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_help->setObjectName(QStringLiteral("Комманда2"));
    for (QPushButton* b : {m_ok, m_cancel, m_help}) {
        // Integer division gives 1100 / 15 = 73 and 315 / 15 + 4 = 25, so the buttons are 73 by 25
        // pixels. They stay hidden unless load finds m_request.rejim set.
        b->setFixedSize(1100 / 15, 315 / 15 + 4);
        b->hide();
    }
    m_toolbar = std::make_unique<SubdocToolbar>(
        *toolbar, [this](const QString& key) { m_commands->выполнить(key); },
        [this](const QString& menu, int item) { выбратьПункт(menu, item); });
    wireCommands();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addStretch(1);  // the editor takes this place at the load
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    connect(m_ok, &QPushButton::clicked, this, [this] { сохранить(true); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
    // The settings have a chapter of their own.
    connect(m_help, &QPushButton::clicked, this, [this] {
        const bool настройки = описание() && описание()->режимНастроек;
        ОткрытьРуководство(m_version, настройки ? QStringLiteral("Settings") : QStringLiteral("Fields"));
    });
    // The save's protocol opens modally in the XML text editor, in text mode; without an
    // editor (a window on its own) in the plain protocol window.
    m_content->setProtocolViewer([this](const QString& text) {
        const QFileInfo protocol(ФайлПротокола(3));
        if (!ОткрытьРедакторXML(text, protocol.absolutePath(), protocol.fileName(), true, false, 1))
            ProtocolWindow::showModal(text, this);
    });
    resize(900, 640);
}

SubdocEditorWindow::~SubdocEditorWindow() {
    // Listening stops before anything is torn down, so that changes during the destruction do not
    // call back into m_layout.
    m_content->перестатьСлушать();
    // The event filters go first: the controls dying below lose their focus.
    delete m_fieldEvents;
    m_fieldEvents = nullptr;
    delete m_commands;
    m_commands = nullptr;
    // The editor works on *m_engine and is a child widget. Left to Qt, it would be deleted in the
    // base class destructor, after the m_engine member has already gone.
    delete m_editor;
    m_editor = nullptr;
}

// --- Load -------------------------------------------------------------------------------------

bool SubdocEditorWindow::load() {
    ЗначениеДляДиалога.clear();
    Поддокументы::ОкноПоддокумента = this;
    ВосстановитьПоложениеОкна(this, QStringLiteral("MainM"));
    // In this mode the dialog is worked with OK, Cancel and Help and shows neither toolbar nor
    // status bar; otherwise those three buttons stay hidden.
    if (m_request.rejim) {
        toolBar()->hide();
        m_status->hide();
        m_help->show();
        m_cancel->show();
        m_ok->show();
    } else {
        // The messages of the window's commands (a save, a section added or removed, a
        // calculation) are read where the engineer works: the main window lies behind.
        m_statusScope = std::make_unique<SubdocStatusScope>(m_status);
    }
    папкиПользователя().ТолщинаЛинии =
        SettingsStore::value(QStringLiteral("User"), QStringLiteral("sTxtLineW"), QStringLiteral("0,25"));
    m_content->значенияОкна().изменен = false;
    ЗаголовокОкна();
    // The guard lives to the end of load and so covers открыть and the choice of the declarant's
    // kind inside it.
    const SubdocDocument::Заполнение filling(*m_content);
    // This has to happen before p is filled, since p.sRVers is copied from here. In version 8
    // dOwnerNeighbours becomes dOwnerNeighbours08; other versions keep the name.
    if (m_request.sRVers == u"dOwnerNeighbours" && m_version == 8)
        m_request.sRVers = QStringLiteral("dOwnerNeighbours08");

    ПараметрыОписания p;
    p.sRVers = m_request.rejim ? QStringLiteral("Настройки") : m_request.sRVers;
    p.rejim = m_request.rejim;
    p.rowMain = m_request.rowMain;
    p.qMain = m_request.qMain;
    p.kMain = m_request.kMain;
    p.владелец = m_owner;
    p.выборДиалога = ВыборДиалога;
    p.версияXML = m_version;
    p.файлРазмеров = ФайлыПоддокумента::ФайлРазмеров();
    p.загрузитьШириныГраф = &ФайлыПоддокумента::ЗагрузитьШириныГраф;
    РезультатОписания описание = ЗаполнитьОписание(p);
    // A kind without a description ends the load here; открытьМодально then returns false without
    // showing the window.
    if (!описание.найден())
        return false;
    m_description = std::move(описание.описание);
    for (const QString& line : описание.замечания)
        сообщить(line);
    kindButtons();

    // The engine is built on *m_description and the editor on the engine, so the description must
    // already be in its lasting place and the three steps cannot change order.
    m_engine = std::make_unique<SectionEditorEngine>(документ(), *m_description);
    m_editor = new SectionEditor(*m_engine, this);
    m_editor->setLayoutPlugin(m_layout.get());
    m_editor->setRowRules(СтрокиТаблицы::Правила::Поддокумента());
    m_editor->setLayoutFollower([this] { m_layout->применитьПравила(); });
    // The cell editors: a typed key or a double click in a nested-document cell presses
    // keyRed; "Найти..." of a list cell searches the window's classifiers.
    // The cell editors run keyRed once their own key is over (it hides the editor that raised it).
    m_editor->setCellEditorCommands([this] { m_commands->выполнить(QStringLiteral("keyRed")); },
                                    [this](const QStringList& items, const QString& caption, const QString& classifier) {
                                        return m_fieldEvents->НайтиВСправочникеЯчейки(items, caption, classifier);
                                    });
    connect(m_editor, &SectionEditor::fieldButtonClicked, this, [this](int n) { m_commands->ОбзорЗначения(n); });
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Index 1 is the stretch put in by the constructor, between the toolbar at 0 and the buttons
    // at 2. takeAt hands over ownership, hence the delete; another item added before it would
    // shift the index.
    delete layout->takeAt(1);
    layout->insertWidget(1, m_editor, 1);
    // Applies the new layout at once, so that открыть can share out the column widths over the
    // size the editor really has.
    layout->activate();
    открыть();
    // Set last: until then фокусНаЛогин ignores the show and resize events.
    m_loaded = true;
    return true;
}

// The description names the buttons to show, and the kind's code then corrects that choice, so the
// branches must follow the loop. The menus added here are what открыть later looks for when it
// restores the declarant's kind.
void SubdocEditorWindow::kindButtons() {
    ОписаниеПоддокумента& о = *m_description;
    const QString код = о.КодВида.value(0);
    for (const QString& key : о.видимыеКнопки)
        if (QAction* action = кнопка(key))
            action->setVisible(true);
    if (код == u"Declarant") {
        m_toolbar->добавитьМеню(QStringLiteral("ОПФ1"), QStringLiteral("keyDeclarant"), ПунктыМенюЗаявителя(о));
        if (!о.ЗаявительСхемы03)
            кнопка(QStringLiteral("Calculate"))->setVisible(false);
        if (m_version == 2 || m_version == 3)
            кнопка(QStringLiteral("keyCopyXML"))->setVisible(false);
    } else if (код == u"RequestGRP") {
        // One clearing button takes the place of the other; both keys are registered with mode -1,
        // so they clear in the same way.
        кнопка(QStringLiteral("Clear"))->setVisible(false);
        кнопка(QStringLiteral("ClearReq"))->setVisible(true);
        m_toolbar->добавитьМеню(QStringLiteral("Линии1"), QStringLiteral("keyTypeRequest"), кВидыЗапроса);
        m_toolbar->добавитьМеню(QStringLiteral("ЗИ1"), QStringLiteral("keyObject"),
                                {QStringLiteral("Земельный участок"), QStringLiteral("Иной объект недвижимости")});
    } else if (код == u"DeclarantD") {
        m_toolbar->добавитьМеню(QStringLiteral("Точки1"), QStringLiteral("keyDeclarantReq"), ПунктыМенюЗаявителя(о));
    }
}

void SubdocEditorWindow::открыть() {
    // Starts from an empty editor, because ПереоткрытьДокумент comes here with the old sections
    // still in place.
    m_engine->ОчиститьРедактор();
    m_engine->ПостроитьРаздел(false, 0);
    const РезультатОткрытия r = m_content->прочитать();
    m_layout->открытьСписки();
    // A window may have the menu of an application's declarant, that of a request's declarant, or
    // neither; with neither the choice is skipped. A stored choice of -1 is raised to 0, while 3
    // stays 3.
    const QString menu = меню(QStringLiteral("ОПФ1")) ? QStringLiteral("ОПФ1") : QStringLiteral("Точки1");
    if (меню(menu))
        выбратьПункт(menu, std::max(m_content->значенияОкна().выборЗаявителя, 0));
    ЗаголовокОкна();

    ::ИдетПерестройкаВкладок = true;
    m_engine->ПоказатьВсеВкладки();
    ::ИдетПерестройкаВкладок = false;
    m_content->пронумероватьТаблицы();
    // The grids were built before the window had its size: their columns take their shares
    // (the stored ones while the main window keeps the user's widths) of the width laid out,
    // so that a later resize keeps those shares.
    bool byDescription = true;
    m_editor->ШиринаГраф(-1, byDescription, true);
    // With a single tab there is no index 1 to select, so the current one stays.
    if (m_request.setFocusOnLogin && m_engine->tabs().size() > 1)
        m_engine->выбратьВкладкуКомандой(1);
    сообщить(QStringLiteral("Открыто."));
    // What the opening kept as it found (a code the classifier lacks) is said after it.
    for (const QString& line : r.замечания)
        сообщить(line);
    // The warning box is for an error other than damaged text; when r.текстПоврежден is set, no
    // box appears here.
    if (!r.ошибка.isEmpty() && !r.текстПоврежден)
        prompter().message(r.ошибка, MessageButtons::Ok, MessageIcon::Warning);
}

// --- The commands on the document ----------------------------------------------------------------

void SubdocEditorWindow::НовыйДокумент() {
    // Answer 2 to the save question leaves the document as it is. Otherwise the guard ends with
    // the inner block, and only then is the new document marked as changed.
    if (!m_engine || m_content->спроситьСохранение() == 2)
        return;
    {
        const SubdocDocument::Заполнение filling(*m_content);
        СоздатьФайл();
    }
    установитьИзменен(true);
}

void SubdocEditorWindow::ПереоткрытьДокумент() {
    if (!m_engine || m_content->спроситьСохранение() == 2)
        return;
    {
        const SubdocDocument::Заполнение filling(*m_content);
        m_content->забытьЗначения();
        открыть();
    }
    установитьИзменен(false);
}

void SubdocEditorWindow::СоздатьФайл() {
    if (!m_engine)
        return;
    // Follows the steps of открыть, but fills the default tables where that one calls прочитать.
    // The question about changes and the modified mark are left to the callers.
    m_engine->ОчиститьРедактор();
    m_engine->ПостроитьРаздел(false, 0);
    m_layout->открытьСписки();
    m_content->заполнитьТаблицыПоУмолчанию();
    ::ИдетПерестройкаВкладок = true;
    m_engine->ПоказатьВсеВкладки();
    ::ИдетПерестройкаВкладок = false;
    m_content->пронумероватьТаблицы();
}

bool SubdocEditorWindow::ОчиститьПоля(int mode) {
    return m_content->ОчиститьПоля(mode, [this] { СоздатьФайл(); });
}

void SubdocEditorWindow::добавитьРаздел() {
    if (!m_engine)
        return;
    QString key;
    SectionInstanceCommands(*m_engine).ДобавитьРаздел(key, false);
}

void SubdocEditorWindow::удалитьРаздел() {
    if (m_engine)
        SectionInstanceCommands(*m_engine).УдалитьРаздел();
}

void SubdocEditorWindow::выбратьПункт(const QString& name, int item) {
    // A refused mark ends the call. The request menus Линии1 and ЗИ1 go no further than the mark;
    // only the two declarant menus change the document's values.
    if (!m_toolbar->отметить(name, item))
        return;
    if (name != u"ОПФ1" && name != u"Точки1")
        return;
    // While the window is being filled, an equal item is still applied, because the button's icon
    // and the shown section may not follow it yet.
    ЗначенияПоддокумента& values = m_content->значенияОкна();
    // Choosing the marked kind again changes nothing.
    if (values.выборЗаявителя == item && !заполняется())
        return;
    values.выборЗаявителя = item;
    // МенюВидаЗаявителя: the button shows the chosen kind.
    if (QAction* button = кнопка(name == u"ОПФ1" ? QStringLiteral("keyDeclarant") : QStringLiteral("keyDeclarantReq")))
        button->setIcon(КартинкаПанели(44 + item));
    // Until a section is shown, only the value and the icon change; afterwards the section is
    // shown again so that it follows the new kind.
    if (m_engine && !m_engine->ПоказанныйРаздел.isEmpty()) {
        // The kind of an application's declarant is shown from the top; a request's declarant
        // keeps the scroll position.
        if (name == u"ОПФ1")
            m_editor->setScrollValue(0);
        m_engine->ПоказатьПоказанный();
    }
    if (!заполняется())
        установитьИзменен(true);
}

// --- The command wiring --------------------------------------------------------------------------

void SubdocEditorWindow::wireCommands() {
    m_clipboard = new SubdocClipboardCommands(*this);
    // Clearing ("ClearReq" of a request clears as "Clear" does), the clipboard, the rows.
    CommandRegistry& commands = m_commands->registry();
    // Three keys share mode -1, while keyClearPrint and keyClearXML pass 0 and 1. mode is captured
    // by value, since the loop variable is gone when the command runs.
    for (const auto& [key, mode] : {std::pair{"Clear", -1}, {"ClearReq", -1}, {"keyClear", -1}, {"keyClearPrint", 0},
                                    {"keyClearXML", 1}})
        commands.зарегистрировать(QString::fromUtf8(key), [this, mode] { ОчиститьПоля(mode); });
    commands.зарегистрировать(QStringLiteral("Copy"), [this] { m_clipboard->Копировать(); });
    // Every paste puts the text in itself, so that the clipboard is never rewritten.
    commands.зарегистрировать(QStringLiteral("Paste"), [this] { m_clipboard->Вставить(true); });
    commands.зарегистрировать(КомандыПоддокумента::ВставитьКлавишей, [this] { m_clipboard->Вставить(true); });
    // The registry is filled from the constructor, before load creates the editor, so the handlers
    // look at m_editor at the time of the call; the row commands report false while there is none.
    commands.зарегистрироватьСИтогом(QStringLiteral("RowAdd"), [this] { return m_editor && m_editor->ВставитьСтроки(); });
    commands.зарегистрироватьСИтогом(QStringLiteral("RowDel"),
                                     [this] { return m_editor && m_editor->УдалитьСтроки(false); });
    commands.зарегистрироватьСИтогом(КомандыПоддокумента::УдалитьСтрокиКлавишей,
                                     [this] { return m_editor && m_editor->УдалитьСтроки(true); });
    new SubdocCopyCommand(*this);  // keyCopyXML, the copy of a document's details
    // The nested editing, the browse buttons with keyRed, the symbols and undo.
    commands.зарегистрировать(QStringLiteral("keySim"), [this] { m_symbols->ВставкаСимвола(); });
    commands.зарегистрировать(QStringLiteral("Undo"), [this] { m_symbols->ОтменаПравки(); });
    m_commands->setNestedEditing([this](bool itsCopy) {
        m_nested->ТекущееПоле = -1;
        m_nested->ТекущееПолеТекста = -1;
        m_nested->Редактирование(itsCopy);
    });
    m_commands->setBrowse([this](int n) { m_browse->ОбзорЗначения(n); });
}

bool SubdocEditorWindow::Toolbar1_ButtonClick(const QString& key) { return m_commands->выполнить(key); }

bool SubdocEditorWindow::открытьВложенный(const SubdocRequest& request, SubdocOwner& owner) {
    return открытьМодально(request, &owner, this);
}

void SubdocEditorWindow::нажатьРедактировать() { команды().выполнить(QStringLiteral("keyRed")); }

// --- The modal window ----------------------------------------------------------------------------

bool SubdocEditorWindow::открытьМодально(const SubdocRequest& request, SubdocOwner* owner, QWidget* parent) {
    SubdocEditorWindow window(request, owner, parent);
    if (!window.load())
        return false;
    const SubdocShowHook* hook = SubdocShowHookService::installed();
    if (hook && *hook) {
        window.show();
        (*hook)(window);
        // The hook may have closed the window already; closing it only while it is visible avoids
        // a second save question.
        if (window.isVisible())
            window.close();
    } else {
        window.exec();
    }
    return window.ДиалогПодтвержден();
}

void SubdocEditorWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    фокусНаЛогин();
}

void SubdocEditorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    фокусНаЛогин();
}

void SubdocEditorWindow::фокусНаЛогин() {
    // Show and resize events can arrive before the load ends and again later. m_focusDone lets the
    // focus move once, and it is set only if the control exists, so a missing one is tried again
    // at the next event.
    if (!m_loaded || !m_request.setFocusOnLogin || m_focusDone || !m_description)
        return;
    if (QWidget* login = Элемент(m_description->НомерЗакладки(QStringLiteral("МПЛогин")), 0)) {
        login->setFocus();
        m_focusDone = true;
    }
}

// Qt calls reject on Esc; without this override the dialog would be hidden with no closeEvent and
// no save question.
void SubdocEditorWindow::reject() { close(); }

void SubdocEditorWindow::closeEvent(QCloseEvent* event) {
    if (m_content->спроситьСохранение() == 2) {
        event->ignore();
        return;
    }
    // The opener learns whether the owner's value was written: only a successful save counts.
    storePlacement();
    // The global pointer and the status scope are released before done ends the modal loop, so the
    // opener does not go on with a closed window registered.
    Поддокументы::ОкноПоддокумента = nullptr;
    m_statusScope.reset();
    event->accept();
    // done is called directly, since the base closeEvent, which is not called here, would go to
    // reject and from there back to close.
    QDialog::done(ДиалогПодтвержден() ? QDialog::Accepted : QDialog::Rejected);
}

void SubdocEditorWindow::storePlacement() { СохранитьПоложениеОкна(this, QStringLiteral("MainM")); }

// --- What the commands see of the window ---------------------------------------------------------

void SubdocEditorWindow::ЗаголовокОкна() {
    setWindowTitle(изменен() ? m_request.formname + QStringLiteral(" *") : m_request.formname);
}

QWidget* SubdocEditorWindow::Элемент(int n, int mode) { return m_editor ? m_editor->Элемент(n, mode) : nullptr; }

int SubdocEditorWindow::НомерПоляЭлемента(const QWidget* control) const { return ЭлементНомер(control); }

TextGrid* SubdocEditorWindow::Cells(int n) { return документ().grid(n); }

void SubdocEditorWindow::УбратьКомбо() {
    if (m_editor)
        m_editor->hideFloatingEditors();
}

int SubdocEditorWindow::FGIndexM() const { return m_engine ? m_engine->FGIndex : -1; }

// Each message replaces the one before, so after several remarks in a row the last one stays
// visible.
void SubdocEditorWindow::сообщить(const QString& text) { m_status->showMessage(text); }
