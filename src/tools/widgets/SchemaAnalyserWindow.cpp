#include "tools/widgets/SchemaAnalyserWindow.h"

#include "app/widgets/WindowPlacer.h"
#include "platform/Prompter.h"

#include "app/Globals.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <thread>

namespace {

// How long a compile may run before its progress window shows.
constexpr int kProgressDelayMs = 300;

// Runs the compile of a schema on a thread of its own while the program's windows go on
// working; a compile that takes longer than a moment shows a modal progress window whose
// «Отмена» stops it. False when the user cancelled: the thread, which owns the compile and
// the flag, is then let go (a stopped compile waits there until the program ends).
bool разобратьСОжиданием(const std::function<void(const std::atomic<bool>&)>& разбор, QWidget* parent,
                         const QString& текст = QStringLiteral("Идет разбор XSD-схемы. Большая схема может разбираться "
                                                              "долго: чтобы прервать разбор, нажмите \"Отмена\"."),
                         bool дождаться = false) {
    struct Состояние {
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
    };
    const auto state = std::make_shared<Состояние>();
    std::thread worker([state, разбор] {
        разбор(state->cancel);
        state->done = true;
    });
    QDialog window(parent);
    window.setObjectName(QStringLiteral("schemaCompileProgress"));
    window.setWindowTitle(НазваниеПрограммы);
    window.setModal(true);
    auto* label = new QLabel(текст, &window);
    label->setWordWrap(true);
    auto* bar = new QProgressBar(&window);
    bar->setRange(0, 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &window);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addWidget(buttons);
    window.setMinimumWidth(460);
    QEventLoop loop;
    // «Отмена», Escape and the window's close button alike.
    QObject::connect(&window, &QDialog::rejected, &loop, [&] {
        state->cancel = true;
        loop.quit();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (state->done)
            loop.quit();
    });
    poll.start(15);
    QTimer::singleShot(kProgressDelayMs, &window, [&] {
        if (!state->done && !state->cancel)
            window.show();
    });
    if (!state->done)
        loop.exec();
    poll.stop();
    window.hide();
    if (state->done || дождаться) {
        // A walk that watches the flag stops at once: it is waited for, so that nothing it
        // reads changes under it.
        worker.join();
        return !state->cancel;
    }
    worker.detach();
    return false;
}

}  // namespace

SchemaAnalyserWindow* SchemaAnalyserWindow::open(int kind, ПланДляСхемы* plan, QWidget* parent, bool* cancelled) {
    auto analyser = std::make_unique<АнализаторСхемы>();
    analyser->установитьВыполнениеРазбора(
        [parent](const std::function<void(const std::atomic<bool>&)>& разбор) { return разобратьСОжиданием(разбор, parent); });
    const bool loaded = analyser->Загрузить(kind);
    if (cancelled)
        *cancelled = analyser->отменено();
    if (!loaded)
        return nullptr;
    return new SchemaAnalyserWindow(std::move(analyser), plan, parent);
}

SchemaAnalyserWindow::SchemaAnalyserWindow(std::unique_ptr<АнализаторСхемы> analyser, ПланДляСхемы* plan,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window), m_analyser(std::move(analyser)), m_plan(plan) {
    setObjectName(QStringLiteral("FrmSH"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_analyser->заголовок());
    resize(583, 567);

    m_toolbar = new QToolBar(this);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [this](const char* key, const QString& text, const QString& tip, auto slot) {
        QAction* a = m_toolbar->addAction(text);
        a->setObjectName(QString::fromLatin1(key));
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("keyPoi", QStringLiteral("Поиск узла"), QStringLiteral("Поиск узла (Ctrl+F)"), &SchemaAnalyserWindow::ИскатьВДереве);
    add("keyPS", QStringLiteral("Путь к узлу"), QStringLiteral("Путь к узлу (F2)"), &SchemaAnalyserWindow::ПоказатьПуть);
    m_toolbar->addSeparator();
    add("keyVidK", QStringLiteral("Перейти для ввода данных"), QStringLiteral("Перейти для ввода данных (F12)"),
        &SchemaAnalyserWindow::ПерейтиКПолю);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { showHint(); });
    connect(m_tree, &QTreeWidget::itemExpanded, this, &SchemaAnalyserWindow::раскрытьУзел);

    m_frame = new QGroupBox(QStringLiteral("Подсказка:"), this);
    m_hint = new QPlainTextEdit(m_frame);
    m_hint->setObjectName(QStringLiteral("Text1"));
    m_hint->setReadOnly(true);
    m_hint->setFrameShape(QFrame::NoFrame);
    m_hint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = m_hint->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    m_hint->setPalette(palette);
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addWidget(m_hint);
    m_frame->setFixedHeight(132);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_frame);

    ВосстановитьПоложениеОкна(this, QStringLiteral("SH"));
    fillTree();
    m_hint->setPlainText(ТекстОбозначений());
}

void SchemaAnalyserWindow::fillTree() {
    addItems(0, int(m_analyser->дерево().узлы().size()));
    if (!m_items.empty())
        m_items.front()->setExpanded(true);
}

void SchemaAnalyserWindow::addItems(int first, int end) {
    const ДеревоСхемы& tree = m_analyser->дерево();
    const std::vector<УзелСхемы>& nodes = tree.узлы();
    m_items.resize(nodes.size(), nullptr);
    QFont italic = m_tree->font();
    italic.setItalic(true);
    for (int i = first; i < end; ++i) {
        const УзелСхемы& node = nodes[size_t(i)];
        QTreeWidgetItem* parent = node.parent < 0 ? nullptr : m_items[size_t(node.parent)];
        QTreeWidgetItem* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, node.caption);
        item->setData(0, Qt::UserRole, i);
        if (!node.tooltip.isEmpty())
            item->setToolTip(0, node.tooltip);
        if (node.caption.startsWith(QStringLiteral("A ")) || node.caption.startsWith(QStringLiteral("AO ")))
            item->setFont(0, italic);
        // A node whose branch waits shows that it opens.
        if (tree.отложен(i))
            item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        m_items[size_t(i)] = item;
    }
}

void SchemaAnalyserWindow::раскрытьУзел(QTreeWidgetItem* item) {
    const int node = nodeOf(item);
    ДеревоСхемы& tree = m_analyser->дерево();
    if (!tree.отложен(node))
        return;
    const auto [first, end] = tree.раскрыть(node);
    addItems(first, end);
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // A branch cut (its type already shown above, or nested too deep) says why.
    item->setToolTip(0, tree.узлы()[size_t(node)].tooltip);
}

int SchemaAnalyserWindow::найти(const QString& sought, int after) {
    ДеревоСхемы& tree = m_analyser->дерево();
    auto found = std::make_shared<ДеревоСхемы::Находка>();
    // The walk reads the tree and the dictionaries on its thread: nothing in the window may
    // open a branch, search again or close it meanwhile.
    m_tree->setEnabled(false);
    m_toolbar->setEnabled(false);
    m_searching = true;
    const bool done = разобратьСОжиданием(
        [&tree, found, sought, after](const std::atomic<bool>& cancel) { *found = tree.найти(sought, after - 1, &cancel); },
        this, QStringLiteral("Идет поиск в схеме. Чтобы прервать поиск, нажмите \"Отмена\"."), true);
    m_searching = false;
    m_tree->setEnabled(true);
    m_toolbar->setEnabled(true);
    m_tree->setFocus();
    if (!done)
        return -1;
    if (!found->найдена())
        return 0;
    const int first = int(tree.узлы().size());
    const int node = tree.открытьНаходку(*found);
    addItems(first, int(tree.узлы().size()));
    return node + 1;
}

QAction* SchemaAnalyserWindow::action(const QString& key) const {
    for (QAction* a : m_toolbar->actions())
        if (a->objectName() == key)
            return a;
    return nullptr;
}

QTreeWidgetItem* SchemaAnalyserWindow::itemOf(int node) const {
    return node >= 0 && node < int(m_items.size()) ? m_items[size_t(node)] : nullptr;
}

int SchemaAnalyserWindow::nodeOf(const QTreeWidgetItem* item) const {
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

int SchemaAnalyserWindow::selectedNode() const { return nodeOf(m_tree->currentItem()); }

void SchemaAnalyserWindow::selectNode(int node) {
    if (QTreeWidgetItem* item = itemOf(node)) {
        m_tree->setCurrentItem(item);
        m_tree->scrollToItem(item);
    }
}

void SchemaAnalyserWindow::showHint() {
    const QString path = ПутьУзлаДерева(m_analyser->дерево().узлы(), selectedNode());
    m_hint->setPlainText(ПодсказкаУзла(path, m_analyser->КореньСхемы(), m_plan));
}

void SchemaAnalyserWindow::показатьТекст(const QString& prompt, const QString& text) {
    QApplication::clipboard()->setText(text);
    prompter().input(prompt, QString(), text);
    QApplication::clipboard()->setText(text);
}

void SchemaAnalyserWindow::ИскатьВДереве() {
    selectNode(m_search.ИскатьВДереве([this](const QString& sought, int after) { return найти(sought, after); }) - 1);
}

void SchemaAnalyserWindow::ИскатьДалее() {
    selectNode(m_search.ИскатьДалее([this](const QString& sought, int after) { return найти(sought, after); }) - 1);
}

void SchemaAnalyserWindow::ПоказатьПуть() {
    показатьТекст(QStringLiteral("Путь к узлу:"), ПутьУзлаДерева(m_analyser->дерево().узлы(), selectedNode()));
}

void SchemaAnalyserWindow::ПерейтиКПолю() {
    const QString path = ПутьУзлаДерева(m_analyser->дерево().узлы(), selectedNode());
    if (path.isEmpty())
        return;
    if (!m_plan) {
        prompter().message(QStringLiteral("Команда \"Перейти для ввода данных\" пока недоступна."));
        return;
    }
    ПерейтиКПолюУзла(path, m_analyser->КореньСхемы(), *m_plan);
}

void SchemaAnalyserWindow::closeEvent(QCloseEvent* event) {
    if (m_searching)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

bool SchemaAnalyserWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_tree || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const QString caption = m_tree->currentItem() ? m_tree->currentItem()->text(0) : QString();
    switch (key->key()) {
    case Qt::Key_Insert:
        if (mods != Qt::ControlModifier)
            return false;
        показатьТекст(QStringLiteral("Имя узла / комментарий:"), caption);
        return true;
    case Qt::Key_F2:
        if (mods != Qt::NoModifier)
            return false;
        ПоказатьПуть();
        return true;
    case Qt::Key_F4:
        if (mods != Qt::NoModifier)
            return false;
        показатьТекст(QStringLiteral("Имя узла:"), ЭлементПути(caption));
        return true;
    case Qt::Key_F3:
        ИскатьДалее();
        return true;
    case Qt::Key_F12:
        ПерейтиКПолю();
        return true;
    case Qt::Key_F:
        if (mods != Qt::ControlModifier)
            return false;
        ИскатьВДереве();
        return true;
    default:
        return false;
    }
}
