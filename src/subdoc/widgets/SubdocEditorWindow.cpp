#include "subdoc/widgets/SubdocEditorWindow.h"

#include "app/Globals.h"
#include "app/ShellServices.h"
#include "app/TextHelpers.h"
#include "app/widgets/WindowPlacer.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/GridView.h"
#include "model/XmlVersion.h"
#include "plan/CurrentDescriptions.h"
#include "platform/Prompter.h"
#include "subdoc/DeclarantLayout.h"
#include "subdoc/DefaultTables.h"
#include "platform/TextFile.h"
#include "subdoc/FillDescription.h"
#include "subdoc/StatementPrefill.h"
#include "subdoc/SubdocCalculation.h"
#include "subdoc/SubdocClearing.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocOwner.h"
#include "subdoc/SubdocPlanValues.h"
#include "subdoc/SubdocSave.h"
#include "subdoc/SubdocSideFiles.h"
#include "subdoc/widgets/ProtocolWindow.h"
#include "subdoc/widgets/SubdocBrowseButtons.h"
#include "subdoc/widgets/SubdocClipboardCommands.h"
#include "subdoc/widgets/SubdocNestedEditing.h"
#include "subdoc/widgets/SubdocSymbols.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct Кнопка {
    const char* key;
    const char* tip;
    QStyle::StandardPixmap icon;  // SP_CustomBase: a text button
    const char* text;
};

// The toolbar in its order; the drop-down buttons carry their text.
const Кнопка кКнопки[] = {
    {"New", "Создать (Ctrl+N)", QStyle::SP_FileIcon, ""},
    {"Open", "Открыть... (Ctrl+O)", QStyle::SP_DialogOpenButton, ""},
    {"Clear", "Очистить все поля", QStyle::SP_DialogResetButton, ""},
    {"ClearReq", "Очистить все поля", QStyle::SP_DialogResetButton, ""},
    {"Save", "Сохранить (Ctrl+S)", QStyle::SP_DialogSaveButton, ""},
    {"SaveClose", "Сохранить и закрыть", QStyle::SP_DialogApplyButton, ""},
    {"keySepDecl", "", QStyle::SP_CustomBase, ""},
    {"keyDeclarant", "Вид заявителя", QStyle::SP_CustomBase, "Вид заявителя"},
    {"keyDeclarantReq", "Вид заявителя", QStyle::SP_CustomBase, "Вид заявителя"},
    {"keyTypeRequest", "Вид запроса", QStyle::SP_CustomBase, "Вид запроса"},
    {"keyObject", "Вид объекта", QStyle::SP_CustomBase, "Вид объекта"},
    {"Copy", "Копировать (Ctrl+C)", QStyle::SP_FileDialogContentsView, ""},
    {"Paste", "Вставить (Ctrl+V)", QStyle::SP_FileDialogDetailedView, ""},
    {"Undo", "Отменить (Ctrl+Z)", QStyle::SP_ArrowBack, ""},
    {"RAdd", "Добавить раздел", QStyle::SP_FileDialogNewFolder, ""},
    {"RDel", "Удалить раздел", QStyle::SP_TrashIcon, ""},
    {"RowAdd", "Вставить строку", QStyle::SP_ArrowDown, ""},
    {"RowDel", "Удалить строку", QStyle::SP_ArrowUp, ""},
    {"Calculate", "Рассчитать / заполнить (F9)", QStyle::SP_BrowserReload, ""},
    {"keyCopyXML", "Копировать из...", QStyle::SP_FileLinkIcon, ""},
    {"keySim", "Вставить символ", QStyle::SP_FileDialogInfoView, ""},
    {"keyRed", "Редактировать", QStyle::SP_FileDialogListView, ""},
    {"Help", "Руководство пользователя (F1)", QStyle::SP_DialogHelpButton, ""},
    {"keyPod", "Вкл/выкл. панель информации", QStyle::SP_MessageBoxInformation, ""},
};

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
      m_symbols(std::make_unique<SubdocSymbols>(*this)) {
    setObjectName(QStringLiteral("frmMDMulti"));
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
    m_clipboard = new SubdocClipboardCommands(*this);
    buildToolbar();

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
    connect(m_help, &QPushButton::clicked, this, [this] { ОткрытьРуководство(m_version); });
    m_protocolViewer = [this](const QString& text) { ProtocolWindow::showModal(text, this); };
    m_document.addObserver(this);
    resize(900, 640);
}

SubdocEditorWindow::~SubdocEditorWindow() {
    m_document.removeObserver(this);
    delete m_editor;
    m_editor = nullptr;
}

// --- Toolbar and menus ---------------------------------------------------------------------

void SubdocEditorWindow::buildToolbar() {
    m_toolbar->setIconSize(QSize(20, 20));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const Кнопка& k : кКнопки) {
        const QString key = QString::fromUtf8(k.key);
        QAction* action = nullptr;
        if (key == u"keySepDecl") {
            action = m_toolbar->addSeparator();
        } else {
            action = m_toolbar->addAction(QString::fromUtf8(k.tip));
            action->setToolTip(QString::fromUtf8(k.tip));
            if (k.icon != QStyle::SP_CustomBase)
                action->setIcon(style()->standardIcon(k.icon));
            else
                action->setText(QString::fromUtf8(k.text) + QStringLiteral(" ▾"));
        }
        action->setObjectName(key);
        m_buttons.insert(key, action);
    }
    // Shown by the load for the kinds that have them.
    for (const char* key : {"keySepDecl", "keyDeclarant", "keyDeclarantReq", "keyTypeRequest", "keyObject", "ClearReq"})
        m_buttons.value(QString::fromUtf8(key))->setVisible(false);
    m_buttons.value(QStringLiteral("keyPod"))->setCheckable(true);

    connect(m_buttons.value(QStringLiteral("Save")), &QAction::triggered, this, [this] { сохранить(false); });
    connect(m_buttons.value(QStringLiteral("SaveClose")), &QAction::triggered, this, [this] { сохранить(true); });
    connect(m_buttons.value(QStringLiteral("RAdd")), &QAction::triggered, this, &SubdocEditorWindow::добавитьРаздел);
    connect(m_buttons.value(QStringLiteral("RDel")), &QAction::triggered, this, &SubdocEditorWindow::удалитьРаздел);
    connect(m_buttons.value(QStringLiteral("Help")), &QAction::triggered, this, [this] { ОткрытьРуководство(m_version); });
    connect(m_buttons.value(QStringLiteral("keyPod")), &QAction::toggled, this, [this](bool on) {
        if (m_editor)
            m_editor->setHintPanelShown(on);
    });
    // The editing commands of the window come with its editing; until then they say so.
    connect(m_buttons.value(QStringLiteral("New")), &QAction::triggered, this, [this] {
        m_filling = true;
        СоздатьФайл();
        m_filling = false;
    });
    // Calculate: the button, and F9 outside the settings dialog.
    connect(m_buttons.value(QStringLiteral("Calculate")), &QAction::triggered, this, [this] { Расчет(); });
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    f9->setContext(Qt::WindowShortcut);
    connect(f9, &QShortcut::activated, this, [this] {
        if (!m_request.rejim)
            Расчет();
    });
    connect(m_buttons.value(QStringLiteral("keySim")), &QAction::triggered, this, [this] { m_symbols->ВставкаСимвола(); });
    connect(m_buttons.value(QStringLiteral("Undo")), &QAction::triggered, this, [this] { m_symbols->ОтменаПравки(); });
    connect(m_buttons.value(QStringLiteral("keyRed")), &QAction::triggered, this, [this] { m_browse->keyRed(); });
    // The clearing, clipboard and row commands; "ClearReq" of a request clears as "Clear" does.
    connect(m_buttons.value(QStringLiteral("Clear")), &QAction::triggered, this, [this] { ОчиститьПоля(-1); });
    connect(m_buttons.value(QStringLiteral("ClearReq")), &QAction::triggered, this, [this] { ОчиститьПоля(-1); });
    connect(m_buttons.value(QStringLiteral("Copy")), &QAction::triggered, m_clipboard,
            &SubdocClipboardCommands::Копировать);
    connect(m_buttons.value(QStringLiteral("Paste")), &QAction::triggered, this, [this] { m_clipboard->Вставить(true); });
    connect(m_buttons.value(QStringLiteral("RowAdd")), &QAction::triggered, this, [this] {
        if (m_editor)
            m_editor->ВставитьСтроки();
    });
    connect(m_buttons.value(QStringLiteral("RowDel")), &QAction::triggered, this, [this] {
        if (m_editor)
            m_editor->УдалитьСтроки(false);
    });
    for (const char* key : {"Open", "keyCopyXML"}) {
        QAction* action = m_buttons.value(QString::fromUtf8(key));
        connect(action, &QAction::triggered, this, [this, action] { несделано(action->toolTip()); });
    }
}

QMenu* SubdocEditorWindow::addMenu(const QString& name, const QString& button, const QStringList& items) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QAction* item = menu->addAction(items.at(i));
        item->setCheckable(true);
        item->setChecked(i == 0);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, name, i] { выбратьПункт(name, int(i)); });
    }
    m_menus.insert(name, menu);
    QAction* action = m_buttons.value(button);
    action->setMenu(menu);
    action->setVisible(true);
    if (auto* tool = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(action))) {
        tool->setPopupMode(QToolButton::InstantPopup);
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    return menu;
}

int SubdocEditorWindow::отмеченныйПункт(const QString& name) const {
    const QMenu* menu = m_menus.value(name);
    if (!menu)
        return -1;
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i)->isChecked())
            return int(i);
    return -1;
}

void SubdocEditorWindow::выбратьПункт(const QString& name, int item) {
    QMenu* menu = m_menus.value(name);
    if (!menu || item < 0 || item >= menu->actions().size())
        return;
    menu->actions().at(item)->setChecked(true);
    if (name != u"ОПФ1" && name != u"Точки1")
        return;
    // Choosing the marked kind again changes nothing.
    if (m_values.выборЗаявителя == item && !m_filling)
        return;
    m_values.выборЗаявителя = item;
    if (m_engine && !m_engine->ПоказанныйРаздел.isEmpty()) {
        // The kind of an application's declarant is shown from the top; a request's declarant
        // keeps the scroll position.
        if (name == u"ОПФ1")
            m_editor->setScrollValue(0);
        m_engine->ПоказатьПоказанный();
    }
    if (!m_filling)
        установитьИзменен(true);
}

// --- Load -------------------------------------------------------------------------------------

bool SubdocEditorWindow::load() {
    ЗначениеДляДиалога.clear();
    ДиалогПодтвержден = false;
    ВосстановитьПоложениеОкна(this, QStringLiteral("MainM"));
    if (m_request.rejim) {
        m_toolbar->hide();
        m_status->hide();
        m_help->show();
        m_cancel->show();
        m_ok->show();
    }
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
        ДиалогПодтвержден = false;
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
    // The browse buttons, and a nested-editor column's typed key (keyRed under a cell editor).
    connect(m_editor, &SectionEditor::fieldButtonClicked, this, [this](int n) { m_browse->ОбзорЗначения(n); });
    m_editor->setCellEditorCommands([this] { m_nested->Редактирование(false); }, {});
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
    const РезультатОткрытия r = ОткрытьДокумент(о, m_values, источник);
    ЗначенияВДокумент(о, m_values, m_document);
    m_document.УстановитьПланИзменен(false);
    for (const QString& line : r.замечания)
        сообщить(line);
    открытьСписки();
    const QString menu = m_menus.contains(QStringLiteral("ОПФ1")) ? QStringLiteral("ОПФ1") : QStringLiteral("Точки1");
    if (m_menus.contains(menu))
        выбратьПункт(menu, std::max(m_values.выборЗаявителя, 0));
    ЗаголовокОкна();

    ::ИдетПерестройкаВкладок = true;
    m_engine->ПоказатьВсеВкладки();
    ::ИдетПерестройкаВкладок = false;
    if (m_request.setFocusOnLogin && m_engine->tabs().size() > 1)
        m_engine->выбратьВкладкуКомандой(1);
    if (!r.ошибка.isEmpty())
        prompter().message(r.ошибка, MessageButtons::Ok, MessageIcon::Warning);
}

// --- The layout's plug-in and the choice rules ---------------------------------------------------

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
    СпособПолученияСведений(о, *this);
    const int s = m_engine->текущийРаздел();
    const int j = m_engine->текущийЭкземпляр();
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
    if (!changed)
        m_document.УстановитьПланИзменен(false);
    ЗаголовокОкна();
}

ЗначенияПоддокумента& SubdocEditorWindow::значения() {
    if (m_description)
        ЗначенияИзДокумента(*m_description, m_document, m_values);
    return m_values;
}

// --- Commands -------------------------------------------------------------------------------------

void SubdocEditorWindow::Расчет() {
    if (!m_description || !m_engine)
        return;
    ФокусРасчета фокус;
    фокус.таблица = m_engine->FGIndex;
    // The window's own focused control, as the form's active control.
    QWidget* focus = focusWidget();
    if (focus && isAncestorOf(focus)) {
        for (QWidget* w = focus; w && w != this; w = w->parentWidget()) {
            const QString& name = w->objectName();
            if (name == u"txtEdit" || name == u"CmT" || name == u"CmU2" || name == u"ICm1")
                фокус.редакторЯчейки = true;
        }
        if (!фокус.редакторЯчейки)
            фокус.поле = НомерПоляЭлемента(focus);
    }
    ЗначенияПоддокумента& з = значения();
    КонтекстРасчета контекст{*m_description, з, фокус, ПланГлавногоОкна{&currentPlan(), &currentDescriptions()},
                             m_version, {}, [this] { УбратьКомбо(); }, {}};
    if (::Расчет(контекст) == ИтогРасчета::Выполнен || з.изменен) {
        m_filling = true;
        ЗначенияВДокумент(*m_description, з, m_document);
        m_filling = false;
        установитьИзменен(з.изменен);
    }
}

void SubdocEditorWindow::несделано(const QString& what) {
    сообщить(QStringLiteral("Команда \"") + what + QStringLiteral("\" пока недоступна."));
}

void SubdocEditorWindow::сообщить(const QString& text) { m_status->showMessage(text); }

bool SubdocEditorWindow::сохранить(bool закрыть) {
    if (!m_description)
        return false;
    ЗначенияПоддокумента& з = значения();
    ОкноПоддокумента окно{*m_description, з, m_request.formname, m_request.qMain, m_request.kMain, m_request.rowMain,
                          m_request.filtrDoc, m_version,
                          [this](const QString& text) { m_protocolViewer(text); },
                          [this] { сохранитьБоковыеФайлы(); }};
    bool close = закрыть;
    const РезультатСохранения r = СохранитьДокумент(окно, close);
    for (const QString& line : r.замечания)
        сообщить(line);
    if (!r.сохранено)
        return false;
    m_saved = true;
    установитьИзменен(false);
    if (закрыть && close)
        this->close();
    return true;
}

void SubdocEditorWindow::добавитьРаздел() {
    if (!m_engine)
        return;
    QString key;
    SectionInstanceCommands(*m_engine).ДобавитьРаздел(key, false);
}

void SubdocEditorWindow::СоздатьФайл() {
    if (!m_engine)
        return;
    m_engine->ОчиститьРедактор();
    m_engine->ПостроитьРаздел(false, 0);
    открытьСписки();
    if (const std::optional<QString> text = TextFile::readAll(ФайлТаблицПоУмолчанию())) {
        PlanDocument::ChangeMarkSuspender quiet(m_document);
        ЗаполнитьТаблицыПоУмолчанию(*m_description, *text, [this](int d) { return m_document.grid(d); });
    }
    ::ИдетПерестройкаВкладок = true;
    m_engine->ПоказатьВсеВкладки();
    ::ИдетПерестройкаВкладок = false;
}

bool SubdocEditorWindow::ОчиститьПоля(int mode) {
    if (!m_description)
        return false;
    ОчисткаПоддокумента::Окно окно;
    окно.создатьФайл = [this] {
        m_filling = true;
        СоздатьФайл();
        m_filling = false;
    };
    окно.статус = [this](const QString& text) { сообщить(text); };
    окно.отметитьИзменение = [this] { установитьИзменен(true); };
    return ОчисткаПоддокумента::ОчиститьПоля(mode, *m_description, m_document, окно);
}

void SubdocEditorWindow::удалитьРаздел() {
    if (m_engine)
        SectionInstanceCommands(*m_engine).УдалитьРаздел();
}

// --- Resize, close, unload ----------------------------------------------------------------------------

void SubdocEditorWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!m_loaded || !m_request.setFocusOnLogin || m_focusDone || !m_description)
        return;
    if (QWidget* login = Элемент(m_description->НомерЗакладки(QStringLiteral("МПЛогин")), 0)) {
        login->setFocus();
        m_focusDone = true;
    }
}

void SubdocEditorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_loaded && m_request.setFocusOnLogin && !m_focusDone && m_description)
        if (QWidget* login = Элемент(m_description->НомерЗакладки(QStringLiteral("МПЛогин")), 0)) {
            login->setFocus();
            m_focusDone = true;
        }
}

void SubdocEditorWindow::reject() { close(); }

void SubdocEditorWindow::closeEvent(QCloseEvent* event) {
    if (m_loaded && !m_request.rejim && изменен()) {
        ЗначенияПоддокумента& з = значения();
        ОкноПоддокумента окно{*m_description, з, m_request.formname, m_request.qMain, m_request.kMain,
                              m_request.rowMain, m_request.filtrDoc, m_version,
                              [this](const QString& text) { m_protocolViewer(text); },
                              [this] { сохранитьБоковыеФайлы(); }};
        const std::optional<int> answer = СпроситьСохранение(окно);
        if (answer && *answer == 2) {
            event->ignore();
            return;
        }
        if (answer && *answer == 6)
            m_saved = true;
    }
    // The opener learns whether the owner's value was written: only a successful save counts.
    ДиалогПодтвержден = m_saved;
    storePlacement();
    event->accept();
    QDialog::done(m_saved ? QDialog::Accepted : QDialog::Rejected);
}

// --- Side files -------------------------------------------------------------------------------------

void SubdocEditorWindow::открытьСписки() {
    ОписаниеПоддокумента& о = *m_description;
    QString ошибка;
    const QHash<int, QStringList> списки = ФайлыПоддокумента::ОткрытьСписки(о, ФайлыПоддокумента::ФайлСписков(), &ошибка);
    if (!ошибка.isEmpty())
        сообщить(ошибка);
    for (auto it = списки.cbegin(); it != списки.cend(); ++it)
        if (auto* combo = qobject_cast<QComboBox*>(Элемент(it.key(), 0))) {
            const QString text = combo->currentText();
            combo->addItems(it.value());
            combo->setCurrentText(text);
        }
    ошибка.clear();
    m_tableLists = ФайлыПоддокумента::ОткрытьСпискиТаблиц(о, ФайлыПоддокумента::ФайлСписковТаблиц(), &ошибка);
    if (!ошибка.isEmpty())
        сообщить(ошибка);
}

void SubdocEditorWindow::сохранитьБоковыеФайлы() {
    ОписаниеПоддокумента& о = *m_description;
    ФайлыПоддокумента::СохранитьСписки(
        о,
        [this](int d) {
            QStringList values;
            if (auto* combo = qobject_cast<QComboBox*>(Элемент(d, 0))) {
                for (int i = 0; i < combo->count(); ++i)
                    values << combo->itemText(i);
            }
            values << m_document.value(d);
            return values;
        },
        ФайлыПоддокумента::ФайлСписков());
    ФайлыПоддокумента::СохранитьСпискиТаблиц(
        о, [this](int c) { return m_tableLists.value(c); }, ФайлыПоддокумента::ФайлСписковТаблиц());
    ФайлыПоддокумента::СохранитьНастройки(
        о,
        [this](int d) {
            return ФайлыПоддокумента::ТаблицаПоля{m_document.grid(d), m_editor ? m_editor->gridWidthOf(d) : 0.0};
        },
        ФайлыПоддокумента::ФайлРазмеров());
}

void SubdocEditorWindow::storePlacement() { СохранитьПоложениеОкна(this, QStringLiteral("MainM")); }
