#include <QFileInfo>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "subdoc/widgets/SubdocEditorWindow.h"

#include "app/Globals.h"
#include "app/ShellServices.h"
#include "app/TextHelpers.h"
#include "app/widgets/WindowPlacer.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/GridView.h"
#include "model/XmlVersion.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"
#include "subdoc/PlanRequestNumbers.h"
#include "plan/CurrentDescriptions.h"
#include "platform/Prompter.h"
#include "subdoc/DeclarantLayout.h"
#include "subdoc/FillDescription.h"
#include "subdoc/StatementPrefill.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocOwner.h"
#include "subdoc/SubdocPlanValues.h"
#include "subdoc/SubdocSideFiles.h"
#include "subdoc/widgets/ProtocolWindow.h"
#include "model/XmlOutput.h"
#include "app/Protocols.h"
#include "app/UserFolders.h"
#include "platform/SettingsStore.h"
#include "subdoc/widgets/ActiveSubdocWindow.h"
#include "subdoc/widgets/SubdocCellKeys.h"
#include "subdoc/widgets/SubdocCommands.h"
#include "subdoc/widgets/SubdocFieldEvents.h"
#include "subdoc/widgets/SubdocBrowseButtons.h"
#include "subdoc/widgets/SubdocNestedEditing.h"
#include "subdoc/widgets/SubdocStatusScope.h"
#include "subdoc/ClassifierCombo.h"
#include "subdoc/widgets/SubdocSymbols.h"

namespace {

const QStringList кВидыЗапроса{
    QStringLiteral("Выписка о зарегистрированных правах на ОН"), QStringLiteral("Выписка о переходе прав на ОН"),
    QStringLiteral("Справка о содержании правоустанавливающего документа"),
    QStringLiteral("Выписка о правах отдельного лица на имеющиеся у него ОН на территории"),
    QStringLiteral("Выписка о правах отдельного лица на имевшиеся (имеющиеся) у него ОН на территории за период")};

}  // namespace

SubdocEditorWindow::SubdocEditorWindow(SubdocRequest request, SubdocOwner* owner, QWidget* parent)
    : QDialog(parent),
      m_request(std::move(request)),
      m_owner(owner),
      m_toolbar(new QToolBar(this)),
      m_status(new QStatusBar(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Отмена"), this)),
      m_help(new QPushButton(QStringLiteral("Помощь"), this)),
      m_nested(std::make_unique<SubdocNestedEditing>(*this)),
      m_browse(std::make_unique<SubdocBrowseButtons>(*this, *m_nested)),
      m_symbols(std::make_unique<SubdocSymbols>(*this)),
      m_commands(new SubdocCommands(*this)),
      m_fieldEvents(new SubdocFieldEvents(*this)) {
    setObjectName(QStringLiteral("frmMDMulti"));
    if (номераЗапросовПлана().список)
        m_fieldEvents->setRequestNumbers(номераЗапросовПлана().список);
    setModal(true);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    m_request.formname = НормализоватьПробелы(QString(m_request.formname));
    m_version = m_request.версияXML > 0 ? m_request.версияXML
                : m_owner                ? m_owner->описание().ВерсияXML()
                                         : ::ВерсияXML();
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_status->setObjectName(QStringLiteral("SB1"));
    m_status->setSizeGripEnabled(false);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_help->setObjectName(QStringLiteral("Комманда2"));
    for (QPushButton* b : {m_ok, m_cancel, m_help}) {
        b->setFixedSize(1100 / 15, 315 / 15 + 4);
        b->hide();
    }
    wireCommands();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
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
    m_protocolViewer = [this](const QString& text) {
        const QFileInfo protocol(ФайлПротокола(3));
        if (!ОткрытьРедакторXML(text, protocol.absolutePath(), protocol.fileName(), true, false, 1))
            ProtocolWindow::showModal(text, this);
    };
    m_document.addObserver(this);
    resize(900, 640);
}

SubdocEditorWindow::~SubdocEditorWindow() {
    m_document.removeObserver(this);
    // The event filters go first: the controls dying below lose their focus.
    delete m_fieldEvents;
    m_fieldEvents = nullptr;
    delete m_commands;
    m_commands = nullptr;
    delete m_editor;
    m_editor = nullptr;
}

// --- Load -------------------------------------------------------------------------------------

bool SubdocEditorWindow::load() {
    ЗначениеДляДиалога.clear();
    Поддокументы::ОкноПоддокумента = this;
    ВосстановитьПоложениеОкна(this, QStringLiteral("MainM"));
    if (m_request.rejim) {
        m_toolbar->hide();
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
    m_values.изменен = false;
    ЗаголовокОкна();
    m_filling = true;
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
    if (!описание.найден()) {
        m_filling = false;
        return false;
    }
    m_description = std::move(описание.описание);
    for (const QString& line : описание.замечания)
        сообщить(line);
    ОписаниеПоддокумента& о = *m_description;
    const QString код = о.КодВида.value(0);
    for (const QString& key : о.видимыеКнопки)
        if (QAction* action = m_buttons.value(key))
            action->setVisible(true);
    if (код == u"Declarant") {
        addMenu(QStringLiteral("ОПФ1"), QStringLiteral("keyDeclarant"), ПунктыМенюЗаявителя(о));
        if (!о.ЗаявительСхемы03)
            m_buttons.value(QStringLiteral("Calculate"))->setVisible(false);
        if (m_version == 2 || m_version == 3)
            m_buttons.value(QStringLiteral("keyCopyXML"))->setVisible(false);
    } else if (код == u"RequestGRP") {
        m_buttons.value(QStringLiteral("Clear"))->setVisible(false);
        m_buttons.value(QStringLiteral("ClearReq"))->setVisible(true);
        addMenu(QStringLiteral("Линии1"), QStringLiteral("keyTypeRequest"), кВидыЗапроса);
        addMenu(QStringLiteral("ЗИ1"), QStringLiteral("keyObject"),
                {QStringLiteral("Земельный участок"), QStringLiteral("Иной объект недвижимости")});
    } else if (код == u"DeclarantD") {
        addMenu(QStringLiteral("Точки1"), QStringLiteral("keyDeclarantReq"), ПунктыМенюЗаявителя(о));
    }

    m_engine = std::make_unique<SectionEditorEngine>(m_document, о);
    m_editor = new SectionEditor(*m_engine, this);
    m_editor->setLayoutPlugin(this);
    m_editor->setRowRules(СтрокиТаблицы::Правила::Поддокумента());
    m_editor->setLayoutFollower([this] { применитьПравила(); });
    // The cell editors: a typed key or a double click in a nested-document cell presses
    // keyRed; "Найти..." of a list cell searches the window's classifiers.
    // The cell editors run keyRed once their own key is over (it hides the editor that raised it).
    m_editor->setCellEditorCommands([this] { m_commands->выполнить(QStringLiteral("keyRed")); },
                                    [this](const QStringList& items, const QString& caption, const QString& classifier) {
                                        return m_fieldEvents->НайтиВСправочникеЯчейки(items, caption, classifier);
                                    });
    connect(m_editor, &SectionEditor::fieldButtonClicked, this, [this](int n) { m_commands->ОбзорЗначения(n); });
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    delete layout->takeAt(1);
    layout->insertWidget(1, m_editor, 1);
    layout->activate();
    открыть();
    m_filling = false;
    m_loaded = true;
    return true;
}

void SubdocEditorWindow::открыть() {
    ОписаниеПоддокумента& о = *m_description;
    m_engine->ОчиститьРедактор();
    m_engine->ПостроитьРаздел(false, 0);
    ИсточникПоддокумента источник;
    источник.qMain = m_request.qMain;
    источник.kMain = m_request.kMain;
    источник.rowMain = m_request.rowMain;
    источник.версияXML = m_version;
    if (m_request.itsCopy)
        источник.копия = m_request.копия;
    источник.заполнитьЗаявление = ЗаполнениеЗаявленияИзПлана(currentPlan(), currentDescriptions());
    сообщить(QStringLiteral("Открытие"));
    const РезультатОткрытия r = ОткрытьДокумент(о, m_values, источник);
    m_storedTextDamaged = r.текстПоврежден;
    if (r.текстПоврежден) {
        // Said while the damaged text is reported; the opening goes on with an empty window.
        сообщить(QStringLiteral("При открытии возникли ошибки."));
        if (!r.ошибка.isEmpty())
            prompter().message(r.ошибка, MessageButtons::Ok, MessageIcon::Warning);
    }
    ЗначенияВДокумент(о, m_values, m_document);
    m_document.УстановитьПланИзменен(false);
    открытьСписки();
    const QString menu = m_menus.contains(QStringLiteral("ОПФ1")) ? QStringLiteral("ОПФ1") : QStringLiteral("Точки1");
    if (m_menus.contains(menu))
        выбратьПункт(menu, std::max(m_values.выборЗаявителя, 0));
    ЗаголовокОкна();

    ::ИдетПерестройкаВкладок = true;
    m_engine->ПоказатьВсеВкладки();
    ::ИдетПерестройкаВкладок = false;
    пронумероватьТаблицы();
    // The grids were built before the window had its size: their columns take their shares
    // (the stored ones while the main window keeps the user's widths) of the width laid out,
    // so that a later resize keeps those shares.
    bool byDescription = true;
    m_editor->ШиринаГраф(-1, byDescription, true);
    if (m_request.setFocusOnLogin && m_engine->tabs().size() > 1)
        m_engine->выбратьВкладкуКомандой(1);
    сообщить(QStringLiteral("Открыто."));
    // What the opening kept as it found (a code the classifier lacks) is said after it.
    for (const QString& line : r.замечания)
        сообщить(line);
    if (!r.ошибка.isEmpty() && !r.текстПоврежден)
        prompter().message(r.ошибка, MessageButtons::Ok, MessageIcon::Warning);
}

void SubdocEditorWindow::пронумероватьТаблицы() {
    // Every row of every grid as the document was read: its number, and the cells of the
    // nested-editor columns painted, which the double click and the keys look for (the layout
    // paints row 1 only, and the rows read keep the numbers they were saved with). Neither is
    // an edit; the current cells stay where they were.
    PlanDocument::ChangeMarkSuspender quiet(m_document);
    for (int n : m_document.gridElements()) {
        TextGrid* grid = m_document.grid(n);
        if (!grid)
            continue;
        const int row = grid->row, col = grid->col, rowSel = grid->rowSel, colSel = grid->colSel;
        ПронумероватьСтроки(*grid, n, 2, *m_description);
        ВыделитьДиапазон(*grid, row, col, rowSel, colSel);
    }
}

// --- The layout's plug-in and the choice rules ---------------------------------------------------

std::optional<bool> SubdocEditorWindow::флажокГлавногоОкна(const QString& key) const {
    if (m_owner && m_owner->главноеОкно()) {
        const int n = m_owner->описание().НомерЗакладки(key);
        if (n < 0 || !m_owner->естьПоле(n))
            return std::nullopt;
        return m_owner->значение(n) == u"1";
    }
    const int n = currentDescriptions().НомерЗакладки(key);
    if (n < 0 || !currentPlan().hasValue(n))
        return std::nullopt;
    return currentPlan().checked(n);
}

std::optional<QStringList> SubdocEditorWindow::fieldListItems(int d) {
    // The list fields take their classifier as the in-cell lists do: a document classifier
    // narrowed to the opener's document filter while the main window's option says so.
    if (!m_description || !m_description->справочники())
        return std::nullopt;
    const QString classifier = m_description->ЗаклСправочник(d);
    if (classifier.isEmpty())
        return QStringList();
    return ЗаполнитьСправочник(*m_description->справочники(), classifier, m_request.filtrDoc,
                               флажокГлавногоОкна(QStringLiteral("МПФильтр")));
}

std::optional<bool> SubdocEditorWindow::keepColumnWidths() {
    // The option "МПШиринаГраф" is the main window's; unread, the description's widths hold.
    return флажокГлавногоОкна(QStringLiteral("МПШиринаГраф")).value_or(false);
}

std::optional<ЯчейкиТаблицы::Переход> SubdocEditorWindow::cellKey(const TextGrid& grid, ЯчейкиТаблицы::Клавиша key,
                                                                 bool textEditor, bool caretAtEnd, bool caretAtStart) {
    return КлавишаЯчейкиПоддокумента(grid, key, textEditor, caretAtEnd, caretAtStart);
}

std::optional<QList<int>> SubdocEditorWindow::walkedRecords(int s) {
    if (!m_description)
        return std::nullopt;
    std::optional<QList<int>> records = ЗаписиЗаявителя(*m_description, m_values.выборЗаявителя);
    if (!records)
        return std::nullopt;
    QList<int> inSection;
    for (int d : *records)
        if (d >= m_description->НачалоРаздела(s) && d < m_description->НачалоРаздела(s + 1))
            inSection.append(d);
    return inSection;
}

void SubdocEditorWindow::применитьПравила() {
    if (!m_description || !m_engine)
        return;
    ОписаниеПоддокумента& о = *m_description;
    const int s = m_engine->текущийРаздел();
    const int j = m_engine->текущийЭкземпляр();
    // A field filled by a choice ("Выбор", the sender's certificate) shows its value read-only
    // but takes the focus, so that Backspace or Delete can empty it.
    if (s >= 0 && m_document.ЭкземплярыРазделов(s, j))
        for (int d = о.НачалоРаздела(s); d < о.НачалоРаздела(s + 1); ++d)
            if (о.ЗаклВид(d) == u"Выбор")
                if (QWidget* value = Элемент((j - 1) * 1000 + d, 0)) {
                    value->setEnabled(true);
                    ЗаблокироватьЗначение(value, true);
                }
    СпособПолученияСведений(о, *this);
    ВидимостьПоВыбору(о, *this, 0, m_engine->текущийКлюч(), j, s >= 0 && m_document.ЭкземплярыРазделов(s, j));
    УбратьКомбо();
}

QString SubdocEditorWindow::значение(int n) const { return m_document.value(n); }

bool SubdocEditorWindow::доступно(int n) const {
    const QWidget* control = m_editor ? m_editor->Элемент(n, 0) : nullptr;
    return control && control->isEnabled() && !m_values.недоступные.contains(n);
}

void SubdocEditorWindow::включить(int n, int части, bool on) {
    if (части & часть::Ввод) {
        if (QWidget* w = Элемент(n, 0))
            w->setEnabled(on);
        if (on)
            m_values.недоступные.remove(n);
        else
            m_values.недоступные.insert(n);
    }
    if (части & часть::Надпись)
        if (QWidget* w = Элемент(n, 1))
            w->setEnabled(on);
    if (части & часть::Подсказка)
        if (QWidget* w = Элемент(n, 2))
            w->setEnabled(on);
    if (части & часть::Кнопка)
        if (QWidget* w = Элемент(n, 3))
            w->setEnabled(on);
    if (части & часть::Шапка)
        if (GridView* grid = m_editor->gridOf(n))
            grid->setFixedTextActive(on);
}

void SubdocEditorWindow::заблокировать(int n, bool locked) {
    ЗаблокироватьЗначение(Элемент(n, 0), locked);
    if (locked)
        m_values.заблокированные.insert(n);
    else
        m_values.заблокированные.remove(n);
}

void SubdocEditorWindow::valueChanged(int n) {
    if (m_filling || !m_description)
        return;
    // The switches apply their rules at once (ФлажокНажат and the combo boxes' changes).
    ОписаниеПоддокумента& о = *m_description;
    const QString id = о.ЗаклИмя(n % 1000);
    const QString kind = о.ЗаклВид(n % 1000);
    const bool box = kind == u"ГалочкаДа" || kind == u"ГалочкаНет";
    // A password is stored only when edited: the open leaves its field empty.
    if (kind == u"Пароль")
        m_values.изменённые.insert(n);
    if (box && id == u"Requests_GZK_Realty/KindPersonal")
        СпособПолученияСведений(о, *this);
    if ((box && ГалочкаПереключатель(о, id)) || (kind == u"Комбо" && КомбоПереключатель(о, id)))
        ВидимостьПоВыбору(о, *this, n);
    if (m_document.ПланИзменен())
        установитьИзменен(true);
}

void SubdocEditorWindow::gridChanged(int, int, int) {
    if (!m_filling && m_document.ПланИзменен())
        установитьИзменен(true);
}

void SubdocEditorWindow::changedFlag(bool changed) {
    if (m_filling)
        return;
    if (changed) {
        m_changedBeforeEdit = m_values.изменен;
    } else if (m_values.изменен && !m_changedBeforeEdit) {
        m_values.изменен = false;
        ЗаголовокОкна();
    }
}

// --- Addressing ----------------------------------------------------------------------------------

QWidget* SubdocEditorWindow::Элемент(int n, int mode) { return m_editor ? m_editor->Элемент(n, mode) : nullptr; }

int SubdocEditorWindow::НомерПоляЭлемента(const QWidget* control) const { return ЭлементНомер(control); }

TextGrid* SubdocEditorWindow::Cells(int n) { return m_document.grid(n); }

void SubdocEditorWindow::УбратьКомбо() {
    if (m_editor)
        m_editor->hideFloatingEditors();
}

QWidget* SubdocEditorWindow::СледующееПоле(int n) {
    if (!m_description || !m_engine)
        return nullptr;
    const int s = m_engine->текущийРаздел();
    const int base = n - n % 1000;
    const QList<int> records = walkedRecords(s).value_or(QList<int>{});
    QList<int> all = records;
    if (all.isEmpty())
        for (int d = m_description->НачалоРаздела(s); d < m_description->НачалоРаздела(s + 1); ++d)
            all.append(d);
    for (int d : all) {
        if (d <= n % 1000)
            continue;
        QWidget* w = Элемент(base + d, 0);
        if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            return w;
    }
    return nullptr;
}

void SubdocEditorWindow::ЗаголовокОкна() {
    setWindowTitle(m_values.изменен ? m_request.formname + QStringLiteral(" *") : m_request.formname);
}

void SubdocEditorWindow::установитьИзменен(bool changed) {
    m_values.изменен = changed;
    if (!changed) {
        m_changedBeforeEdit = false;
        m_document.УстановитьПланИзменен(false);
    }
    ЗаголовокОкна();
}

ЗначенияПоддокумента& SubdocEditorWindow::значения() {
    if (m_description)
        ЗначенияИзДокумента(*m_description, m_document, m_values);
    return m_values;
}

// --- The commands' state -------------------------------------------------------------------------

int SubdocEditorWindow::FGIndexM() const { return m_engine ? m_engine->FGIndex : -1; }

void SubdocEditorWindow::сообщить(const QString& text) { m_status->showMessage(text); }

