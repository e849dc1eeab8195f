#include "editor/widgets/MainWindow.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "app/StartUp.h"
#include "app/WindowPlacement.h"
#include "app/widgets/WindowPlacer.h"
#include "editor/AddressAbbreviations.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/AddressFieldButton.h"
#include "editor/widgets/PlanFileCommands.h"
#include "editor/widgets/RecordAddressEntry.h"
#include "editor/widgets/SectionEditor.h"
#include "import/widgets/CoordinateCopyDialog.h"
#include "model/DescriptionBuilder.h"
#include "model/XmlVersion.h"
#include "plan/CurrentDescriptions.h"
#include "plan/PlanDocument.h"
#include "records/widgets/RecordEditorDialog.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

// Refreshes the caption whenever the plan's unsaved-changes mark goes on or off.
class MainWindow::CaptionFollower : public PlanObserver {
public:
    explicit CaptionFollower(MainWindow& window) : m_window(window) { currentPlan().addObserver(this); }
    ~CaptionFollower() override { currentPlan().removeObserver(this); }
    void changedFlag(bool) override { m_window.ЗаголовокОкна(); }

private:
    MainWindow& m_window;
};

// What the generation switch sets of the window reaches it while it is open.
class MainWindow::VersionFollower : public ОкноВерсии {
public:
    explicit VersionFollower(MainWindow& window) : m_window(window) { УстановитьОкноВерсии(this); }
    ~VersionFollower() override { УстановитьОкноВерсии(nullptr); }
    void показатьВерсию(const ВидВерсииОкна& вид) override { m_window.показатьВерсию(вид); }

private:
    MainWindow& m_window;
};

namespace {

const QString КлючПанелиПодсказок = QStringLiteral("fghjk");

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

    // keyPod: the check button of the hint panel, before the plan-name frame.
    m_keyPod = m_toolBar->addAction(style()->standardIcon(QStyle::SP_MessageBoxInformation),
                                    QStringLiteral("Вкл/выкл. панель информации"));
    m_keyPod->setObjectName(QStringLiteral("keyPod"));
    m_keyPod->setCheckable(true);
    m_keyPod->setToolTip(QStringLiteral("Вкл/выкл. панель информации"));

    // FrameFile: "Файл:" and the plan-name box, lying on the toolbar.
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
    fileLayout->addWidget(fileLabel);
    fileLayout->addWidget(m_planName);
    m_toolBar->addWidget(fileFrame);

    СоздатьПапкиПрограммы();

    statusBar()->setObjectName(QStringLiteral("SB1"));
    m_status = std::make_unique<StatusBarSink>(statusBar());
    setStatusSink(m_status.get());
    УстановитьОкноКопированияКоординат(this);
    m_versionPanel = new QLabel;
    m_versionPanel->setObjectName(QStringLiteral("LabelVersion"));
    statusBar()->addPermanentWidget(m_versionPanel);

    // Ctrl+F12 forgets the stored places of all windows.
    auto* reset = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12), this);
    connect(reset, &QShortcut::activated, this, [] { СброситьПоложениеОкон(); });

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
    // The record editor opens from the browse button of the engineer field and of the
    // encumbrance record fields, the address dialog from the buttons of address fields; the
    // other buttons wait for their commands.
    connect(m_editor, &SectionEditor::fieldButtonClicked, this, [this](int n) {
        if (!ОткрытьАдресПоля(this, currentPlan(), currentDescriptions(), n))
            открытьРедакторЗаписи(this, currentPlan(), currentDescriptions(), n);
    });
    // The record editor's address rows open the address dialog over the current plan.
    m_recordAddress = std::make_unique<RecordAddressEntry>(currentPlan(), currentDescriptions(), this);
    setAddressDialogOpener(m_recordAddress.get());

    // The hint panel's button as the user left it (pressed when the stored value reads as 1).
    connect(m_keyPod, &QAction::toggled, this, [this](bool on) { m_editor->setHintPanelShown(on); });
    m_keyPod->setChecked(
        ЧислоТекста(QStringLiteral("0") + SettingsStore::value(QStringLiteral("User"), КлючПанелиПодсказок,
                                                                 QStringLiteral("0"))) == 1);

    ВосстановитьПоложениеОкна(this, QStringLiteral("Main"));

    // New, Open with the recent plans, Save: first on the toolbar.
    m_planCommands = std::make_unique<PlanFileCommands>(*this);

    // The description tables of every generation, built with ВерсияXML = 8, then generation
    // 8 made current through the generation switch, then a new plan; the window shows what
    // the switch sets of it from the first switch on.
    m_versionFollower = std::make_unique<VersionFollower>(*this);
    ИдетСозданиеПлана = true;
    // The address type lists of the window's load (ТипыАдреса), read by the address dialog.
    ЗаполнитьТипыАдреса();
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(ПапкаПрограммы());
    ИзменитьВерсиюXML(ПапкаПрограммы());
    m_planCommands->НовыйПланПриЗагрузке();
    ИдетСозданиеПлана = false;
    m_planCommands->ПоказатьИмяПлана();
    m_editor->setWindowLoaded(true);
}

MainWindow::~MainWindow() {
    setAddressDialogOpener(nullptr);
    m_planCommands.reset();
    m_versionFollower.reset();
    m_captionFollower.reset();
    // The editor goes before its engine.
    delete m_editor;
    m_editor = nullptr;
    if (&statusSink() == m_status.get())
        setStatusSink(nullptr);
    УстановитьОкноКопированияКоординат(nullptr);
}

void MainWindow::ЗаголовокОкна() {
    setWindowTitle(ТекстЗаголовкаОкна(m_planName->text(), m_planChanged && m_planChanged()));
}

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
}

void MainWindow::Toolbar1_ButtonClick(const QString& key) {
    if (m_planCommands->ButtonClick(key))
        return;
    if (key == u"keyPod")
        m_keyPod->toggle();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first activation follows once the window is up.
    if (m_activationQueued)
        return;
    m_activationQueued = true;
    QTimer::singleShot(0, this, [this] { m_planCommands->ПерваяАктивация(); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Unsaved changes: the question; Cancel keeps the window open and writes nothing.
    if (!m_planCommands->ЗакрытиеРазрешено()) {
        event->ignore();
        return;
    }
    m_planCommands->СохранитьПараметры();
    SettingsStore::setValue(QStringLiteral("User"), КлючПанелиПодсказок,
                            m_keyPod->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    СохранитьПоложениеОкна(this, QStringLiteral("Main"));
    QMainWindow::closeEvent(event);
}
