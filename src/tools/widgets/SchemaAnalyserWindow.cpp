/*
 * Shows a registry schema as a tree with a hint box, and runs the slow jobs (parsing, searching,
 * counting and building a branch) on worker threads behind a progress window that can be
 * cancelled. The analyser's node list grows as branches open, and m_items mirrors it by index, so
 * each step that adds nodes is followed by addItems on the same range. A walk starts with
 * занять(true), which locks the tree and the toolbar; after a cancel the lock stays until the walk
 * has really ended. The walks hold the analyser and their results by shared_ptr, so closing the
 * window leaves their data alive.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <atomic>
#include <memory>
#include <utility>

#include "tools/widgets/SchemaAnalyserWindow.h"

#include "app/widgets/WindowPlacer.h"
#include "platform/Prompter.h"
#include "tools/widgets/SchemaWorkProgress.h"
#include "xml/NodeHelpers.h"

namespace {

// The most nodes that «*» opens in one go: more would keep the window busy too long (and a
// schema whose types hold one another many times over has more than any memory holds).
constexpr qint64 kНаибольшееРаскрытие = 20000;

QString число(qint64 n) { return QLocale(QLocale::Russian).toString(n); }

}  // namespace

// Returns the window without showing it. It deletes itself when closed, so the caller must not use
// the pointer after that.
SchemaAnalyserWindow* SchemaAnalyserWindow::open(int kind, ПланДляСхемы* plan, QWidget* parent, bool* cancelled) {
    auto analyser = std::make_unique<АнализаторСхемы>();
    analyser->установитьВыполнениеРазбора(
        [parent](const std::function<void(const std::atomic<bool>&)>& разбор) {
            // The analyser's own window does not exist yet, so the progress window belongs to
            // `parent`. No callback is passed for a stopped compile, because nothing was locked
            // for it.
            return выполнитьСОжиданием(разбор, parent,
                                       QStringLiteral("Идет разбор XSD-схемы. Большая схема может разбираться долго: "
                                                      "чтобы прервать разбор, нажмите \"Отмена\"."));
        });
    const bool loaded = analyser->Загрузить(kind);
    // Written on success and on failure, so the caller can tell a nullptr after a cancel from one
    // with another cause.
    if (cancelled)
        *cancelled = analyser->отменено();
    if (!loaded)
        return nullptr;
    return new SchemaAnalyserWindow(std::move(analyser), plan, parent);
}

SchemaAnalyserWindow::SchemaAnalyserWindow(std::shared_ptr<АнализаторСхемы> analyser, ПланДляСхемы* plan,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window), m_analyser(std::move(analyser)), m_plan(plan) {
    setObjectName(QStringLiteral("FrmSH"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_analyser->заголовок());
    resize(583, 567);

    m_toolbar = new QToolBar(this);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The key becomes the action's object name, by which action() finds it.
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
    // With one height for all rows the view need not measure each of them, which counts when
    // thousands are open.
    m_tree->setUniformRowHeights(true);
    m_tree->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { showHint(); });
    // Connected before fillTree() runs: expanding the root there goes through this slot, which
    // builds the root's branch if it is still waiting.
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

// Goes through the range in ascending order, so a parent must stand before its children in the
// list or have got its item in an earlier call. A child whose parent has no item would become a
// top-level row.
void SchemaAnalyserWindow::addItems(int first, int end) {
    const ДеревоСхемы& tree = m_analyser->дерево();
    const std::vector<УзелСхемы>& nodes = tree.узлы();
    // Entries outside the range keep their items, or stay nullptr until a call covers them.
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

// Runs on each expansion, whether by the user or by code, and does nothing once the branch is
// built.
void SchemaAnalyserWindow::раскрытьУзел(QTreeWidgetItem* item) {
    const int node = nodeOf(item);
    ДеревоСхемы& tree = m_analyser->дерево();
    if (!tree.отложен(node))
        return;
    const auto [first, end] = tree.раскрыть(node);
    addItems(first, end);
    // The forced arrow is no longer needed: it stays if the branch gave children and disappears if
    // it gave none.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // A branch cut (its type already shown above, or nested too deep) says why.
    item->setToolTip(0, tree.узлы()[size_t(node)].tooltip);
}

void SchemaAnalyserWindow::занять(bool занято) {
    m_searching = занято;
    m_tree->setEnabled(!занято);
    m_toolbar->setEnabled(!занято);
    // A disabled widget loses the keyboard focus; without this the tree's keys would not work
    // after a walk until the user clicked it.
    if (!занято)
        m_tree->setFocus();
}

// Node numbers count from 1 here, which leaves 0 for "not found". For example, `after` = 5 is
// handed to the walk as node 4, and a hit on node 7 is returned as 8; the commands subtract 1
// again before selecting.
int SchemaAnalyserWindow::найти(const QString& sought, int after) {
    auto found = std::make_shared<ДеревоСхемы::Находка>();
    // The walk reads the tree and the dictionaries on its thread, and owns them with the
    // window: nothing in the window may open a branch, search again or close it meanwhile. A
    // walk stopped by «Отмена» unwinds at once; the window is free again when it has.
    const std::shared_ptr<АнализаторСхемы> analyser = m_analyser;
    занять(true);
    const bool done = выполнитьСОжиданием(
        [analyser, found, sought, after](const std::atomic<bool>& cancel) {
            *found = analyser->дерево().найти(sought, after - 1, &cancel);
        },
        this, QStringLiteral("Идет поиск в схеме. Чтобы прервать поиск, нажмите \"Отмена\"."), [this] { занять(false); },
        false);
    // The tree stays locked on this path, since the walk may still be reading it; the callback
    // unlocks it once the walk has ended.
    if (!done)
        return -1;
    занять(false);
    if (found->остановлена)
        return -1;
    if (!found->найдена())
        return 0;
    ДеревоСхемы& tree = m_analyser->дерево();
    // Opening the way to the hit can build several branches. Their nodes are appended to the list,
    // so one range from the old size to the new one covers them all.
    const int first = int(tree.узлы().size());
    const int node = tree.открытьНаходку(*found);
    addItems(first, int(tree.узлы().size()));
    return node + 1;
}

// Makes up to two walks, each under its own lock: the first counts the branch level by level
// against the bound, the second builds the chosen number of levels. The lock is released between
// them, while the question is on the screen.
void SchemaAnalyserWindow::раскрытьВсё(QTreeWidgetItem* item) {
    const int node = nodeOf(item);
    if (node < 0)
        return;
    // The view expands by model index, and making the item current is how its index is obtained.
    m_tree->setCurrentItem(item);
    const QModelIndex index = m_tree->currentIndex();
    // What is built opens at once.
    if (!m_analyser->дерево().естьОтложенныеВВетви(node)) {
        m_tree->expandRecursively(index);
        return;
    }
    // What the branch holds is counted first, on the thread of the walks.
    const std::shared_ptr<АнализаторСхемы> analyser = m_analyser;
    // Shared with the walk, because a stopped count may still write here after this method has
    // returned.
    auto levels = std::make_shared<ДеревоСхемы::Уровни>();
    занять(true);
    if (!выполнитьСОжиданием(
            [analyser, levels, node](const std::atomic<bool>& cancel) {
                *levels = analyser->дерево().посчитатьУровни(node, kНаибольшееРаскрытие, &cancel);
            },
            this, QStringLiteral("Идет подсчет узлов ветви. Чтобы прервать подсчет, нажмите \"Отмена\"."),
            [this] { занять(false); }, false))
        return;
    занять(false);
    // The number of levels that were counted within the bound; it also limits how many the second
    // walk builds.
    int depth = int(levels->узлов.size());
    if (!levels->всё) {
        // A branch larger than the bound: its first levels that fit, when the user agrees; one
        // level (as the arrow opens it) when not even the first fits.
        if (depth == 0) {
            // Fires itemExpanded, so раскрытьУзел builds this single branch on the window's
            // thread.
            item->setExpanded(true);
            return;
        }
        const QString question =
            QStringLiteral("В ветви «%1» больше %2 узлов: раскрыть ее всю сразу нельзя. Раскрыть ее первые уровни "
                           "(уровней: %3, узлов: %4)? Глубже ветви раскрываются по одной.")
                .arg(ЭлементПути(item->text(0)), число(kНаибольшееРаскрытие), QString::number(depth),
                     число(levels->всего()));
        if (prompter().message(question, MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
            return;
    }
    // Starts as {0, 0}, for which addItems creates nothing. The callback reads it only after the
    // walk has ended, so it never meets a half-written range.
    auto range = std::make_shared<std::pair<int, int>>();
    const auto show = [this, range] { addItems(range->first, range->second); };
    занять(true);
    const bool done = выполнитьСОжиданием(
        [analyser, range, node, depth](const std::atomic<bool>& cancel) {
            *range = analyser->дерево().раскрытьУровни(node, depth, &cancel);
        },
        this, QStringLiteral("Идет построение ветви. Чтобы прервать построение, нажмите \"Отмена\"."),
        [this, show] {
            // A stopped build may have added nodes already. They need their items before the tree
            // is unlocked, because later calls of addItems cover only their own ranges and would
            // leave these as nullptr.
            show();
            занять(false);
        },
        false);
    if (!done)
        return;
    show();
    занять(false);
    // Qt counts the item itself as depth 0, so showing 3 built levels takes depth 2. One step
    // deeper would expand the last level too, and each of its waiting branches would then be built
    // through itemExpanded. -1 sets no limit.
    m_tree->expandRecursively(index, levels->всё ? -1 : depth - 1);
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

// Reads back the index that addItems stored in the item; -1 stands for no item.
int SchemaAnalyserWindow::nodeOf(const QTreeWidgetItem* item) const {
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

int SchemaAnalyserWindow::selectedNode() const { return nodeOf(m_tree->currentItem()); }

// An index without an item is ignored, so a search that found nothing or was stopped keeps the
// current selection.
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

// The clipboard is set again after the input box, so it ends up with this text even if something
// else was copied meanwhile.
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
    // Closed during a walk: the walk stops as by «Отмена» (it owns what it reads and ends on its
    // own), and the window closes as soon as the wait for it has returned.
    if (m_searching && !m_closing) {
        // The close() queued below finds this flag set and takes the ordinary path, which lets the
        // window go.
        m_closing = true;
        // There is no such child when the progress window has gone but the cancelled walk is still
        // unwinding; m_searching is still true then.
        if (auto* progress = findChild<QDialog*>(QStringLiteral("schemaCompileProgress")))
            progress->reject();
        // The progress window is a child of this one but lives on the stack of a call still
        // running beneath this event, so this window must not be destroyed yet.
        event->ignore();
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    QWidget::closeEvent(event);
}

bool SchemaAnalyserWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_tree || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Other flags are masked out, so a key on the numeric keypad compares equal to its main
    // counterpart.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const QString caption = m_tree->currentItem() ? m_tree->currentItem()->text(0) : QString();
    // Returning true keeps the key from the tree; false lets the tree handle it in its usual way.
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
    // Modifiers are not checked, since many keyboard layouts need Shift to type an asterisk.
    case Qt::Key_Asterisk:
        // The tree's own «*» would open every branch below, each built as it opens.
        раскрытьВсё(m_tree->currentItem());
        return true;
    default:
        return false;
    }
}
