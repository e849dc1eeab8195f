#include "editor/widgets/MainWindow.h"

#include "app/Globals.h"
#include "app/StartUp.h"
#include "app/WindowPlacement.h"
#include "app/widgets/WindowPlacer.h"
#include "editor/DescriptionStartUp.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/CurrentDescriptions.h"
#include "plan/PlanDocument.h"
#include "platform/widgets/StatusBarSink.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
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

    // The section editor: the tab strip TS1 over the page Frame1, built from the description
    // tables of generation 8 with a new plan.
    СоздатьПапкиПрограммы();
    ПодготовитьОписанияВерсии8(ПапкаПрограммы());
    m_engine = std::make_unique<SectionEditorEngine>(currentPlan(), currentDescriptions());
    m_editor = new SectionEditor(*m_engine);
    m_tabs = m_editor->tabBar();
    m_sectionArea = m_editor->page();
    setCentralWidget(m_editor);
    m_planChanged = [] { return currentPlan().ПланИзменен(); };
    m_captionFollower = std::make_unique<CaptionFollower>(*this);

    statusBar()->setObjectName(QStringLiteral("SB1"));
    m_status = std::make_unique<StatusBarSink>(statusBar());
    setStatusSink(m_status.get());

    // Ctrl+F12 forgets the stored places of all windows.
    auto* reset = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12), this);
    connect(reset, &QShortcut::activated, this, [] { СброситьПоложениеОкон(); });

    ВосстановитьПоложениеОкна(this, QStringLiteral("Main"));
    m_engine->ПостроитьНовыйПлан();
    ЗаголовокОкна();
}

MainWindow::~MainWindow() {
    m_captionFollower.reset();
    // The editor goes before its engine.
    delete m_editor;
    m_editor = nullptr;
    if (&statusSink() == m_status.get())
        setStatusSink(nullptr);
}

void MainWindow::ЗаголовокОкна() {
    setWindowTitle(ТекстЗаголовкаОкна(m_planName->text(), m_planChanged && m_planChanged()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    СохранитьПоложениеОкна(this, QStringLiteral("Main"));
    QMainWindow::closeEvent(event);
}
