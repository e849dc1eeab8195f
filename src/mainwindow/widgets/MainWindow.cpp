#include <QAction>

#include <algorithm>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include "mainwindow/widgets/MainWindow.h"

#include "app/Globals.h"
#include "app/UserFolders.h"
#include "editor/CommandRegistry.h"
#include "editor/widgets/ClipboardCommands.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/DocumentCopyCommand.h"
#include "editor/widgets/DocumentRowChooser.h"
#include "mainwindow/widgets/EditCommand.h"
#include "editor/widgets/FieldEvents.h"
#include "mainwindow/widgets/ShellCommands.h"
#include "editor/widgets/ShellKeyFilter.h"
#include "mainwindow/widgets/SubsystemCommands.h"
#include "app/NumberText.h"
#include "app/StartUp.h"
#include "app/SmallScreen.h"
#include "app/widgets/ChoiceDialog.h"
#include "app/widgets/WindowPlacer.h"
#include "calc/ListChoice.h"
#include "calc/PackageFileListCall.h"
#include "calc/HandOverCalls.h"
#include "calc/PhraseMenuCalls.h"
#include "editor/AddressAbbreviations.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/AddressFieldButton.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "editor/widgets/RecordAddressEntry.h"
#include "editor/widgets/SectionEditor.h"
#include "export/widgets/ExportCommands.h"
#include "geometry/InsertOptions.h"
#include "geometry/TableImportOptions.h"
#include "mainwindow/widgets/PlanPlaceInWindow.h"
#include "coordimport/CoordinateImportCommand.h"
#include "subdoc/PlanRequestNumbers.h"
#include "import/widgets/CoordinateCopyDialog.h"
#include "platform/StatusSink.h"
#include "records/AddressDialogOpener.h"
#include "records/DocumentDetailsCopier.h"
#include "records/DocumentWindow.h"
#include "records/PlanDocumentWindow.h"
#include "xmleditor/DocumentSigning.h"
#include "xmleditor/widgets/XmlEditorOpener.h"
#include "xmleditor/widgets/XmlEditorWindow.h"
#include "platform/Clipboard.h"
#include "model/DescriptionBuilder.h"
#include "model/XmlVersion.h"
#include "plan/CurrentDescriptions.h"
#include "plan/PlanDocument.h"
#include "planfile/PlanCommands.h"
#include "planfile/PlanLock.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "platform/widgets/StatusBarWait.h"

// Refreshes the caption whenever the plan's unsaved-changes mark goes on or off; the first edit
// after a success report (the plan created, opened or saved, a document window's settings saved, the
// electronic document written) takes that report off the status line, which would say otherwise.
class MainWindow::CaptionFollower : public PlanObserver {
public:
    explicit CaptionFollower(MainWindow& window) : m_window(window) { currentPlan().addObserver(this); }
    ~CaptionFollower() override { currentPlan().removeObserver(this); }
    void changedFlag(bool changed) override {
        m_window.ЗаголовокОкна();
        if (changed)
            снятьОтчет();
    }
    void valueChanged(int) override { правка(); }
    void gridChanged(int, int, int) override { правка(); }
    void instancesChanged(int) override { правка(); }

private:
    // A change heard while the plan's mark is held (a section laid out) is no edit.
    void правка() {
        if (currentPlan().изменениеОтмечается())
            снятьОтчет();
    }
    void снятьОтчет() {
        static const QStringList отчеты{КомандыПлана::ФайлУспешноСохранен, QStringLiteral("Файл успешно открыт."),
                                        QStringLiteral("Новый файл успешно создан."),
                                        QStringLiteral("Сохранено успешно."),
                                        QStringLiteral("Электронный документ межевого плана записан: "),
                                        QStringLiteral("Электронный документ схемы на КПТ записан: ")};
        if (!m_window.m_status)
            return;
        const QString shown = m_window.m_status->currentStatus();
        if (shown.isEmpty())
            return;
        for (const QString& report : отчеты)
            if (shown.startsWith(report)) {
                m_window.m_status->showStatus(QString());
                return;
            }
    }

    MainWindow& m_window;
};

// What the generation switch sets of the window reaches it while it is open.
class MainWindow::VersionFollower : public ОкноВерсии {
public:
    explicit VersionFollower(MainWindow& window) : m_window(window) {}
    void показатьВерсию(const ВидВерсииОкна& вид) override { m_window.показатьВерсию(вид); }

private:
    MainWindow& m_window;
};

namespace {

const QString КлючПанелиПодсказок = QStringLiteral("fghjk");
const QString КлючПанелиОбмена = QStringLiteral("PanelPortal");

// A panel switch's stored state: pressed when "0" followed by the text reads as 1.
bool нажатаПоНастройке(const QString& key, const char* defaultValue) {
    return ЧислоТекста(QStringLiteral("0") +
                       SettingsStore::value(QStringLiteral("User"), key, QString::fromLatin1(defaultValue))) == 1;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      m_toolBar(new QToolBar(this)),
      m_planName(new QLineEdit) {
    setObjectName(QStringLiteral("Form1"));

    m_toolBar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    // Toolbar1 from the command tables; the plan-name frame follows its buttons.
    m_commands = std::make_unique<CommandRegistry>();
    m_commandBar = new CommandBar(m_toolBar, *m_commands, this);
    m_keyPod = m_commandBar->button(QStringLiteral("keyPod"));

    // FrameFile: "Файл:" and the plan-name box, on a row of its own under the commands, so
    // that the save target stays in sight however many buttons the window's width hides.
    auto* fileFrame = new QWidget;
    fileFrame->setObjectName(QStringLiteral("FrameFile"));
    auto* fileLayout = new QHBoxLayout(fileFrame);
    fileLayout->setContentsMargins(8, 0, 8, 0);
    auto* fileLabel = new QLabel(QStringLiteral("Файл:"));
    fileLabel->setObjectName(QStringLiteral("LabelFile"));
    m_planName->setObjectName(QStringLiteral("TextFile"));
    m_planName->setMaxLength(250);
    m_planName->setToolTip(QStringLiteral("Введите имя файла"));
    m_planName->setText(QStringLiteral("План 1"));
    m_planName->setMinimumWidth(220);
    // Typing goes to the fields: the name box takes the focus only when clicked.
    m_planName->setFocusPolicy(Qt::ClickFocus);
    fileLayout->addWidget(fileLabel);
    fileLayout->addWidget(m_planName, 1);
    addToolBarBreak(Qt::TopToolBarArea);
    auto* fileBar = new QToolBar(this);
    fileBar->setObjectName(QStringLiteral("ToolbarFile"));
    fileBar->setMovable(false);
    fileBar->setFloatable(false);
    fileBar->setContextMenuPolicy(Qt::PreventContextMenu);
    fileFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    fileBar->addWidget(fileFrame);
    addToolBar(Qt::TopToolBarArea, fileBar);

    СоздатьПапкиПрограммы();
    // The table import's settings start from their defaults at every start of the window (the
    // insertion options are the window's own); the dialogs change them for the rest of the run.
    параметрыИмпортаТаблиц() = ПараметрыИмпортаТаблиц{};

    statusBar()->setObjectName(QStringLiteral("SB1"));
    m_versionPanel = new QLabel;
    m_versionPanel->setObjectName(QStringLiteral("LabelVersion"));
    statusBar()->addPermanentWidget(m_versionPanel);

    // The folders of the file dialogs and the line width, as the user left them.
    папкиПользователя().Прочитать();

    // The section editor: the tab strip TS1 over the page Frame1, with the hint panel Frm2,
    // over the current description tables. The panel follows the focus once the window
    // has loaded.
    m_engine = std::make_unique<SectionEditorEngine>(currentPlan(), currentDescriptions());
    m_editor = new SectionEditor(*m_engine);
    m_editor->setWindowLoaded(false);
    m_tabs = m_editor->tabBar();
    m_sectionArea = m_editor->page();
    setCentralWidget(m_editor);
    m_planChanged = [] { return currentPlan().ПланИзменен(); };
    m_captionFollower = std::make_unique<CaptionFollower>(*this);
    // A field's browse button (and keyRed on a field filled through a dialog): the address
    // dialog for address fields, else the browse command (EditCommand::ОбзорПоля).
    connect(m_editor, &SectionEditor::fieldButtonClicked, this, &MainWindow::ОбзорПоля);

    // The hint panel's button as the user left it (pressed when the stored value reads as 1).
    m_keyPod->setChecked(нажатаПоНастройке(КлючПанелиПодсказок, "0"));

    ВосстановитьПоложениеОкна(this, QStringLiteral("Main"));

    // The commands: New, Open with the recent plans, Save, Save as; the window's own; the
    // subsystems'. Then the keyboard table.
    m_planCommands = std::make_unique<PlanFileCommands>(*this, *m_commandBar);
    m_shell = std::make_unique<ShellCommands>(*this);
    m_shell->setFieldBrowse([this](int n) { ОбзорПоля(n); });
    m_edit = std::make_unique<EditCommand>(*this);
    m_shell->setEditDispatch([this] {
        m_edit->ТекущееПоле = -1;
        m_edit->ТекущаяСтрока = -1;
        m_edit->Редактирование(false, false);
    });
    m_shell->showVersionChecks(отметкиВерсий());
    m_exportCommands = std::make_unique<ExportCommands>(currentPlan());
    m_exportCommands->setJump([this](const ExportOrigin& place) { ПерейтиКМестуПлана(*this, place); });
    m_subsystems = ЗарегистрироватьКомандыПодсистем(*this, *m_exportCommands);
    m_shell->setSendingStatus([this] { return m_subsystems.sendingStatus(*m_shell->portalPanel()); });
    // What the window gives the program, once the objects that serve it are made.
    installServices();
    m_edit->setAddressEditor(m_recordAddress.get());
    m_keyFilter = new ShellKeyFilter(this, *m_commands);
    m_fieldEvents = new FieldEvents(*this);
    m_fieldEvents->setPhraseMenu([this](int n, const QPoint& at) { m_shell->ПоказатьМенюФраз(n, at); });
    // The cell editors: a document column's typed key presses keyRed; "Найти..." searches.
    m_editor->setCellEditorCommands(
        [this] { Toolbar1_ButtonClick(QStringLiteral("keyRed")); },
        [this](const QStringList& items, const QString& caption, const QString& classifier) {
            return m_fieldEvents->НайтиВСправочникеЯчейки(items, caption, classifier);
        });
    m_keyFilter->setCellEditorDoubleClick([this] { m_shell->txtEdit_DblClick(); });
    m_keyFilter->setTabSwitch([this](int step) {
        // The next or previous tab that can be chosen, round the strip as a tab control goes.
        const int count = m_tabs->count();
        for (int i = 1; i < count; ++i) {
            const int index = ((m_tabs->currentIndex() + step * i) % count + count) % count;
            if (m_tabs->isTabEnabled(index) && m_tabs->isTabVisible(index)) {
                m_tabs->setCurrentIndex(index);
                return;
            }
        }
    });
    // The exchange panel's switch as the user left it (pressed by default); both panels
    // shown or hidden by their switches.
    // On a small screen the panel starts folded until the user presses it.
    const bool smallScreen = screen() && МалыйЭкран(screen()->availableGeometry().height());
    m_commandBar->button(QStringLiteral("keyPortal"))
        ->setChecked(нажатаПоНастройке(КлючПанелиОбмена, smallScreen ? "0" : "1"));
    m_commandBar->runButton(QStringLiteral("keyPod"));
    m_commandBar->runButton(QStringLiteral("keyPortal"));

    // The description tables of every generation, built with ВерсияXML = 8, then generation
    // 8 made current through the generation switch, then a new plan; the window shows what
    // the switch sets of it (its version follower is installed).
    // The address element types of the load: the fixed table (ТипыАдреса, read by the address
    // dialog) and the generation-02 lists that the switch replaces.
    ЗаполнитьТаблицыТиповАдреса();
    ИдетСозданиеПлана = true;
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(ПапкаПрограммы());
    ИзменитьВерсиюXML(ПапкаПрограммы());
    m_planCommands->НовыйПланПриЗагрузке();
    ИдетСозданиеПлана = false;
    m_planCommands->ПоказатьИмяПлана();
    m_editor->setWindowLoaded(true);
}

MainWindow::~MainWindow() {
    // The plan is no longer open here: its mark beside the file goes.
    ЗамокПлана::Освободить();
    // The services of the commands end before the commands go.
    m_commandServices.clear();
    m_exportCommands.reset();
    delete m_keyFilter;
    m_keyFilter = nullptr;
    delete m_fieldEvents;
    m_fieldEvents = nullptr;
    m_edit.reset();
    m_shell.reset();
    m_planCommands.reset();
    m_versionFollower.reset();
    m_captionFollower.reset();
    // The editor goes before its engine.
    delete m_editor;
    m_editor = nullptr;
    m_services.reset();
}

void MainWindow::installServices() {
    m_services = std::make_unique<ServiceScopes>();
    // Status texts go to the first panel of the status bar.
    m_status = std::make_unique<StatusBarSink>(statusBar());
    m_services->install<Service<StatusSink>>(*m_status);
    // A wait for LibreOffice shows its time there, with the wait cursor and a button that stops it.
    m_wait = std::make_unique<StatusBarWait>(statusBar(), *m_status);
    m_services->install<Service<ProgramWait>>(*m_wait);
    // The copy of coordinates between tables asks its options modally over the window.
    m_services->install<Service<ДиалогКопированияКоординат>>(std::make_unique<ОкноКопированияКоординат>(this));
    // The record editor's address rows open the address dialog over the current plan.
    m_recordAddress = std::make_unique<RecordAddressEntry>(currentPlan(), currentDescriptions(), this);
    m_services->install<Service<AddressDialogOpener>>(*m_recordAddress);
    // The copy of a document's details chooses its source in frmInsertXml.
    m_documentChooser = std::make_unique<DocumentRowChooser>(this, [this] { m_commands->выполнить(QStringLiteral("Help")); });
    m_services->install<Service<DocumentChooser>>(*m_documentChooser);
    // "Помощь" of the choice dialog runs the window's Help command.
    m_services->install<FrmInput::HelpCommand>(
        std::make_unique<std::function<void()>>([this] { m_commands->выполнить(QStringLiteral("Help")); }));
    // What the generation switch sets reaches the window, which shows the present state at once.
    m_versionFollower = std::make_unique<VersionFollower>(*this);
    m_commandServices.install<Service<ОкноВерсии>>(*m_versionFollower);
    m_versionFollower->показатьВерсию(ТекущийВидВерсииОкна());

    // The calculations pop up the window's phrase menus and hand drawings over to it.
    m_commandServices.install<Service<МенюФразРасчета>>(m_shell->calcMenus());
    m_commandServices.install<Service<ПередачиЧертежа>>(m_shell->drawingHandOvers());
    // The exports show their problems in the window of the export commands.
    m_commandServices.install<Service<ПоказЗамечаний>>(m_exportCommands->problemWindow());
    // The window's clipboard is the system one (a test that keeps its own installs it after the
    // window), and the clipboard commands' choice dialog is the calculations' list choice.
    ClipboardCommands& clipboardCommands = *m_subsystems.clipboard;
    m_commandServices.install<Service<Clipboard>>(clipboardCommands.systemClipboard());
    m_commandServices.install<Service<ВыборИзСписка>>(clipboardCommands.listChoice());
    // The copy of document details reads this window's plan, also for a sub-document window.
    m_commandServices.install<MainDocumentWindowService>(m_subsystems.documentCopy->окно());
    // The XML text editor of the tools and of the export's protocols; its signing of a saved
    // document; the package file list of the calculation.
    m_commandServices.install<Service<РедакторXML>>(*m_subsystems.xmlEditor);
    m_commandServices.install<Service<ПодписаниеДокумента>>(*m_subsystems.editorSigning);
    m_commandServices.install<Service<ЗаполнениеСпискаФайлов>>(*m_subsystems.packageFiles);
    // The sub-document editor's request numbers come from the exchange log over this plan.
    m_commandServices.install<Service<НомераЗапросовПлана>>(*m_subsystems.requestNumbers);
}

void MainWindow::ЗаголовокОкна() {
    setWindowTitle(ТекстЗаголовкаОкна(m_planName->text(), m_planChanged && m_planChanged()));
}

СредаПлана& MainWindow::planEnvironment() const { return m_planCommands->environment(); }

StatusSink& MainWindow::statusSink() const { return *m_status; }

void MainWindow::ФокусПервогоПоля() { m_editor->focusFirstField(); }

QString MainWindow::текстИмениПлана() const { return m_planName->text(); }

void MainWindow::показатьТекстИмениПлана(const QString& text) { m_planName->setText(text); }

void MainWindow::следитьЗаИменемПлана(std::function<void(const QString&)> follower) {
    connect(m_planName, &QLineEdit::textChanged, this, std::move(follower));
}

bool MainWindow::открытьПланСоСтороны(const QString& path) { return m_planCommands->ОткрытьСоСтороны(path); }

HintPanel* MainWindow::hintPanel() const { return m_editor->hintPanel(); }

void MainWindow::показатьВерсию(const ВидВерсииОкна& вид) {
    m_versionView = вид;
    // The generation whose item the version menu checks; before any item is checked (the
    // first switch looks the text up in the builder's short classifiers), the generation
    // in force.
    QString text;
    const auto& captions = ПодписиМенюВерсий();
    for (size_t i = 0; i < captions.size(); ++i)
        if (вид.отметкиМенюВерсий[i])
            text = captions[i];
    if (text.isEmpty())
        text = QStringLiteral("Версия ") + КодВерсии(ВерсияXML());
    m_versionPanel->setText(text);
    if (m_shell)
        m_shell->showVersionChecks(отметкиВерсий());
    // The version button shows the generation's code.
    if (QAction* button = m_commandBar->button(QStringLiteral("keyChange")))
        button->setIconText(text);
    m_commandBar->setButtonLabel(QStringLiteral("keyChange"), text.section(u' ', -1));
}

std::array<bool, ПунктовМенюВерсий> MainWindow::отметкиВерсий() const {
    // Before the switch has checked an item, the item of the generation in force.
    auto checks = m_versionView.отметкиМенюВерсий;
    if (std::none_of(checks.begin(), checks.end(), [](bool on) { return on; })) {
        const int v = ВерсияXML();
        const int index = v == 8 ? 0 : 7 - v;
        if (index >= 0 && index < ПунктовМенюВерсий)
            checks[static_cast<size_t>(index)] = true;
    }
    return checks;
}

void MainWindow::ОбзорПоля(int n) {
    if (!ОткрытьАдресПоля(this, currentPlan(), currentDescriptions(), n))
        m_edit->ОбзорПоля(n);
}

void MainWindow::Toolbar1_ButtonClick(const QString& key) { m_commandBar->ButtonClick(key); }

bool MainWindow::event(QEvent* event) {
    // Every activation: imports add instances with their question again; the exchange
    // panel's status is refreshed while it is shown.
    if (event->type() == QEvent::WindowActivate) {
        m_engine->ИмпортДобавляетРаздел = false;
        if (m_shell)
            m_shell->refreshPortalStatus();
    }
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first activation follows once the window is up.
    if (m_activationQueued)
        return;
    m_activationQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_planCommands->ПерваяАктивация();
        m_editor->focusFirstField();
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Unsaved changes: the question; Cancel keeps the window open and writes nothing.
    if (!m_planCommands->ЗакрытиеРазрешено()) {
        event->ignore();
        return;
    }
    // An XML editor window holding unsaved text asks its own question first, as its close box
    // does; Cancel there keeps the program open.
    for (XmlEditorWindow* editor : findChildren<XmlEditorWindow*>())
        if (editor->isVisible() && !editor->close()) {
            event->ignore();
            return;
        }
    СохранитьПоложениеОкна(this, QStringLiteral("Main"));
    папкиПользователя().Записать();
    const auto state = [](const QAction* button) { return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    SettingsStore::setValue(QStringLiteral("User"), КлючПанелиОбмена,
                            state(m_commandBar->button(QStringLiteral("keyPortal"))));
    SettingsStore::setValue(QStringLiteral("User"), КлючПанелиПодсказок, state(m_keyPod));
    ЗамокПлана::Освободить();
    QMainWindow::closeEvent(event);
}
