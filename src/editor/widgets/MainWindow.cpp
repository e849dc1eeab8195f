#include "editor/widgets/MainWindow.h"

#include "app/Globals.h"
#include "app/StartUp.h"
#include "app/WindowPlacement.h"
#include "app/widgets/WindowPlacer.h"
#include "platform/widgets/StatusBarSink.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      m_toolBar(new QToolBar(this)),
      m_planName(new QLineEdit),
      m_tabs(new QTabBar),
      m_sectionArea(new QWidget) {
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

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs->setObjectName(QStringLiteral("TS1"));
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_sectionArea->setObjectName(QStringLiteral("Frame1"));
    layout->addWidget(m_tabs);
    layout->addWidget(m_sectionArea, 1);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("SB1"));
    m_status = std::make_unique<StatusBarSink>(statusBar());
    setStatusSink(m_status.get());

    // Ctrl+F12 forgets the stored places of all windows.
    auto* reset = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12), this);
    connect(reset, &QShortcut::activated, this, [] { СброситьПоложениеОкон(); });

    СоздатьПапкиПрограммы();
    ВосстановитьПоложениеОкна(this, QStringLiteral("Main"));
    ЗаголовокОкна();
}

MainWindow::~MainWindow() {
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
