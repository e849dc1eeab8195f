/*
 * Lets the user narrow the entries of a classifier by typed text and pick one from a tree. The
 * entries are loaded into m_search, which filters and sorts them and holds the resulting nodes;
 * showTree then rebuilds the widget from those nodes after a search or a sort. Typing goes through
 * a timer to runPendingSearch, while the sort buttons act at once through sortClicked. The outcome
 * lies in m_confirmed and m_value: choose fills them, and done empties them for any result but
 * acceptance. The sort buttons' state goes to the settings on closing and is read back by the
 * constructor.
 */
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/widgets/ClassifierSearchWindow.h"

#include "app/Globals.h"
#include "app/ShellServices.h"
#include "app/widgets/WindowPlacer.h"
#include "app/NumberText.h"
#include "model/XmlVersion.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

namespace {

const QString кРаздел = QStringLiteral("Settings");
const QString кМесто = QStringLiteral("frmClsf");
// Item data role under which a tree item keeps its row in m_search.найденные().
constexpr int кИндексСтроки = Qt::UserRole;

// The "0" put in front keeps the text a number when the stored value is empty: a stored "1" is
// read as "01" and counts as pressed, an empty one as "0" and does not.
bool нажата(const QString& key) {
    return ЧислоТекста(QStringLiteral("0") + SettingsStore::value(кРаздел, key, QStringLiteral("0"))) == 1;
}

}  // namespace

ClassifierSearchWindow::ClassifierSearchWindow(const ИсточникСправочников& source, const QString& classifier,
                                               const QString& prefix, const QString& caption, QWidget* parent)
    : QDialog(parent),
      m_find(new QComboBox),
      m_tree(new QTreeWidget),
      m_timer(new QTimer(this)),
      m_choose(new QPushButton(QStringLiteral("Выбрать"))) {
    setObjectName(кМесто);
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Найти:") : caption);
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    if (parent)
        setWindowIcon(parent->windowIcon());
    resize(620, 520);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_sortName = bar->addAction(QStringLiteral("А-Я"));
    m_sortName->setObjectName(QStringLiteral("keySortA"));
    m_sortName->setToolTip(QStringLiteral("Сортировать по наименованию"));
    m_sortName->setCheckable(true);
    m_sortCode = bar->addAction(QStringLiteral("По коду"));
    m_sortCode->setObjectName(QStringLiteral("keySortKod"));
    m_sortCode->setToolTip(QStringLiteral("Сортировать по коду"));
    m_sortCode->setCheckable(true);
    bar->addSeparator();
    QAction* expand = bar->addAction(QStringLiteral("Развернуть"));
    expand->setObjectName(QStringLiteral("keyExpand"));
    expand->setToolTip(QStringLiteral("Развернуть все"));
    QAction* collapse = bar->addAction(QStringLiteral("Свернуть"));
    collapse->setObjectName(QStringLiteral("keyMinim"));
    collapse->setToolTip(QStringLiteral("Свернуть все"));
    layout->addWidget(bar);

    auto* frame1 = new QGroupBox(QStringLiteral("Введите символы для поиска (буквы, цифры):"));
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QVBoxLayout(frame1);
    m_find->setObjectName(QStringLiteral("cmFind"));
    m_find->setEditable(true);
    // Enter does not add the typed text to the list; a search joins the recent ones in choose,
    // once an entry is taken.
    m_find->setInsertPolicy(QComboBox::NoInsert);
    f1->addWidget(m_find);
    layout->addWidget(frame1);

    auto* frame2 = new QGroupBox(QStringLiteral("Выберите найденную строку:"));
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QVBoxLayout(frame2);
    m_tree->setObjectName(QStringLiteral("trV"));
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setExpandsOnDoubleClick(true);
    // A long entry scrolls sideways rather than losing its end.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    f2->addWidget(m_tree);
    layout->addWidget(frame2, 1);

    auto* buttons = new QHBoxLayout;
    m_choose->setObjectName(QStringLiteral("bPrint"));
    m_choose->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"));
    cancel->setObjectName(QStringLiteral("bCancel"));
    auto* help = new QPushButton(QStringLiteral("Помощь"));
    help->setObjectName(QStringLiteral("Комманда2"));
    // Without auto-default these two buttons do not become the default on getting the focus, so
    // Enter stays with m_choose.
    help->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(m_choose);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(help);
    layout->addLayout(buttons);

    ВосстановитьПоложениеОкна(this, кМесто);

    // The entries, the recent searches, the sort of last time.
    const QString recent = НедавниеПоиски::путь();
    НедавниеПоиски::создать(recent);
    m_search.загрузить(source, classifier, prefix);
    m_find->addItems(НедавниеПоиски::прочитать(recent));
    // Filling an empty combo selects its first item and shows it in the edit box. Both are reset
    // so that the window opens with no search text. The signals are connected further down, so
    // none of this starts the timer.
    m_find->setCurrentIndex(-1);
    m_find->setEditText(QString());
    // One sort at most is restored: with both settings at "1" the sort by name wins. Without
    // either, an empty search builds the first tree.
    if (нажата(QStringLiteral("keySortA"))) {
        m_sortName->setChecked(true);
        m_search.сортПоИмени = true;
        m_search.Сортировать(false);
    } else if (нажата(QStringLiteral("keySortKod"))) {
        m_sortCode->setChecked(true);
        m_search.сортПоКоду = true;
        m_search.Сортировать(true);
    } else {
        m_search.Найти(QString());
    }
    ++m_runs;
    showTree(QString());

    // The search waits for a pause of 500 ms in the typing.
    m_timer->setSingleShot(true);
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &ClassifierSearchWindow::runPendingSearch);
    // Each change of the text restarts the 500 ms, so only the last text of a quick run of keys is
    // searched.
    connect(m_find, &QComboBox::editTextChanged, this, [this] { m_timer->start(); });
    connect(m_find, &QComboBox::activated, this, [this] { m_timer->start(); });
    // The connection is to triggered, not toggled: the setChecked calls in sortClicked and in this
    // constructor do not emit it, so sortClicked cannot set itself off again.
    connect(m_sortName, &QAction::triggered, this, [this] { sortClicked(false); });
    connect(m_sortCode, &QAction::triggered, this, [this] { sortClicked(true); });
    connect(expand, &QAction::triggered, m_tree, &QTreeWidget::expandAll);
    connect(collapse, &QAction::triggered, m_tree, &QTreeWidget::collapseAll);
    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) {
                if (item->childCount() > 0)
                    item->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
            });
    connect(m_tree, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) {
                if (item->childCount() > 0)
                    item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
            });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &ClassifierSearchWindow::itemDoubleClicked);
    connect(m_choose, &QPushButton::clicked, this, &ClassifierSearchWindow::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ОткрытьРуководство(ВерсияXML(), QStringLiteral("Fields")); });
    m_find->setFocus();
}

ClassifierSearchWindow::~ClassifierSearchWindow() = default;

QAction* ClassifierSearchWindow::sortButton(bool byCode) const { return byCode ? m_sortCode : m_sortName; }

// Searches for the trimmed text unless it equals the last one searched here, so an added trailing
// space or a text typed back within the pause leaves the tree and its selection alone.
void ClassifierSearchWindow::runPendingSearch() {
    m_timer->stop();
    const QString t = m_find->currentText().trimmed();
    if (t == m_lastSearch)
        return;
    const QTreeWidgetItem* current = m_tree->currentItem();
    // The text is noted, not the item, because showTree deletes the items.
    const QString noted = current ? current->text(0) : QString();
    m_search.Найти(t);
    ++m_runs;
    m_lastSearch = t;
    showTree(noted);
}

// By now the click has already switched the button. With the name sort down and the code button
// pressed, both flags go in as true; Сортировать learns from byCode which one was pressed, and the
// buttons then take the flags m_search is left with.
void ClassifierSearchWindow::sortClicked(bool byCode) {
    const QTreeWidgetItem* current = m_tree->currentItem();
    const QString noted = current ? current->text(0) : QString();
    m_search.сортПоИмени = m_sortName->isChecked();
    m_search.сортПоКоду = m_sortCode->isChecked();
    m_search.Найти(m_find->currentText().trimmed());
    m_search.Сортировать(byCode);
    m_sortName->setChecked(m_search.сортПоИмени);
    m_sortCode->setChecked(m_search.сортПоКоду);
    ++m_runs;
    showTree(noted);
    m_tree->setFocus();
}

// Fills the item and, by recursion, its whole subtree; each child is owned by its parent item.
// Nodes with children start with the open folder icon because showTree expands everything, and
// leaves get no icon.
void ClassifierSearchWindow::fillNode(QTreeWidgetItem* item, const ПоискВКлассификаторе::Узел& node) {
    item->setText(0, m_search.найденные()[node.строка].узел());
    item->setData(0, кИндексСтроки, node.строка);
    if (!node.дети.isEmpty())
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    for (const ПоискВКлассификаторе::Узел& child : node.дети)
        fillNode(new QTreeWidgetItem(item), child);
}

void ClassifierSearchWindow::showTree(const QString& keepSelected) {
    // The tree is filled and expanded while hidden.
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    QList<QTreeWidgetItem*> top;
    top.reserve(m_search.дерево().size());
    for (const ПоискВКлассификаторе::Узел& node : m_search.дерево()) {
        auto* item = new QTreeWidgetItem;
        fillNode(item, node);
        top.append(item);
    }
    // The items are built apart from the tree and added in one go, so the view is not notified for
    // each node.
    m_tree->addTopLevelItems(top);
    m_tree->expandAll();
    // The first top-level entry is the fallback when the noted text is empty or no longer among
    // the results. Where several items carry that text, the first match is taken. With no results
    // the current item is null, which choose answers with a warning.
    QTreeWidgetItem* selected = m_tree->topLevelItemCount() ? m_tree->topLevelItem(0) : nullptr;
    if (!keepSelected.isEmpty()) {
        const QList<QTreeWidgetItem*> same = m_tree->findItems(keepSelected, Qt::MatchExactly | Qt::MatchRecursive);
        if (!same.isEmpty())
            selected = same.first();
    }
    m_tree->setCurrentItem(selected);
    m_tree->setUpdatesEnabled(true);
}

void ClassifierSearchWindow::itemDoubleClicked(QTreeWidgetItem* item) {
    // A node with children only expands or collapses (the tree does that itself).
    if (item && item->childCount() == 0)
        choose();
}

// Takes the current item, which may be a node with children, though a double click gets here only
// for a leaf. Without an item the window stays open, with m_value empty and m_confirmed false.
void ClassifierSearchWindow::choose() {
    m_value.clear();
    QTreeWidgetItem* item = m_tree->currentItem();
    m_confirmed = m_tree->topLevelItemCount() > 0 && item;
    if (!m_confirmed) {
        prompter().message(QStringLiteral("Сначала выберите строку!"), MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    m_value = item->text(0);
    // The text is remembered only on a successful choice, so abandoned searches do not enter the
    // recent list.
    НедавниеПоиски::запомнить(НедавниеПоиски::путь(), m_find->currentText());
    accept();
}

// Accepting, cancelling, Escape and the close button all end here, so the window's place and the
// sort buttons are saved whichever way it closes.
void ClassifierSearchWindow::done(int result) {
    if (result != QDialog::Accepted) {
        m_confirmed = false;
        m_value.clear();
    }
    // Saved before QDialog::done hides the window, under the name the constructor restores it by.
    СохранитьПоложениеОкна(this, кМесто, true);
    SettingsStore::setValue(кРаздел, QStringLiteral("keySortA"),
                            m_sortName->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    SettingsStore::setValue(кРаздел, QStringLiteral("keySortKod"),
                            m_sortCode->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QDialog::done(result);
}
