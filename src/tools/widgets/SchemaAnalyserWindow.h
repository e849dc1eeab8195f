#pragma once

#include <QWidget>

#include <memory>
#include <vector>

#include "tools/SchemaAnalyser.h"
#include "tools/SchemaNavigation.h"

class QAction;
class QGroupBox;
class QPlainTextEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The schema analyser (FrmSH): a registry schema as a tree with the hint box under it. A
// click on a node shows the help of the plan field that receives the node's value; the
// toolbar and the tree's keys search, show a node's path, name or caption (copied to the
// clipboard) and take the main window to the node's field. Modeless; read only.
class SchemaAnalyserWindow final : public QWidget {
    Q_OBJECT
public:
    // Loads the schema of the kind; nullptr when its file is not found (the message has been
    // shown) or the user cancelled its compile (`cancelled` then set; the status line says so).
    // `plan` (not owned, may be null) is the main window the navigation works on.
    static SchemaAnalyserWindow* open(int kind, ПланДляСхемы* plan, QWidget* parent = nullptr, bool* cancelled = nullptr);

    QAction* action(const QString& key) const;
    QTreeWidget* tree() const { return m_tree; }
    QPlainTextEdit* hintBox() const { return m_hint; }
    АнализаторСхемы& analyser() { return *m_analyser; }
    // The tree item of a node (an index into the node list); nullptr for a node not built yet.
    QTreeWidgetItem* itemOf(int node) const;
    int nodeOf(const QTreeWidgetItem* item) const;

    // Commands of the toolbar and the tree's keys, on the selected node.
    void ИскатьВДереве();
    void ИскатьДалее();
    void ПерейтиКПолю();
    void ПоказатьПуть();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SchemaAnalyserWindow(std::shared_ptr<АнализаторСхемы> analyser, ПланДляСхемы* plan, QWidget* parent);
    void fillTree();
    // Items for the nodes [first, end) of the node list, under their parents' items.
    void addItems(int first, int end);
    // Builds the node's waiting branch when its item opens.
    void раскрытьУзел(QTreeWidgetItem* item);
    // The search's walk of the tree, on a thread of its own behind a progress window; -1 when
    // the user stopped it.
    int найти(const QString& sought, int after);
    // «*»: the node's branches opened as far as that is affordable: what is built at once; a
    // branch still to build after its count, behind the progress window; a branch larger than
    // the bound only its first levels, when the user agrees.
    void раскрытьВсё(QTreeWidgetItem* item);
    // The tree and the toolbar are left alone while a walk reads the tree on its thread.
    void занять(bool занято);
    void showHint();
    int selectedNode() const;
    void selectNode(int node);
    // The text on the clipboard and in an input box under the prompt (the answer is ignored).
    void показатьТекст(const QString& prompt, const QString& text);

    // Shared with the walks on their threads, which may outlive the window.
    std::shared_ptr<АнализаторСхемы> m_analyser;
    ПланДляСхемы* m_plan = nullptr;
    QToolBar* m_toolbar = nullptr;
    QTreeWidget* m_tree = nullptr;
    QGroupBox* m_frame = nullptr;
    QPlainTextEdit* m_hint = nullptr;
    std::vector<QTreeWidgetItem*> m_items;
    ПоискВДереве m_search;
    bool m_searching = false;  // a walk reads the tree on its thread
    bool m_closing = false;    // closed during a walk: it closes once the wait has returned
};
