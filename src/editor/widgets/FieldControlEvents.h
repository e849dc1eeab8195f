#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

class EditorWindow;
class НаборСправочников;
class PlanDescriptions;
class PlanDocument;
class QComboBox;
class QKeyEvent;
class QWidget;

// The events of an editor window's field controls: one piece over the editor window
// (EditorWindow.h) for the main window (FieldEvents) and the sub-document editor
// (SubdocFieldEvents), which add only the rules of their own fields. One filter on the
// application finds the field control an event is meant for (the control itself, or the edit
// box or viewport inside it) and hands it on with the field's element number. The keys follow
// FieldEventRules.h (РешениеКлавиши): Enter moves to the next field (`СледующееПоле`: the page
// scrolls down until one is laid out), Delete or Backspace on a locked dialog field asks to
// empty it and its companion, another key there presses the edit button. A field left is
// cleaned by its window's rule (очищенныйПриУходе); the item "Найти..." of a list bound to a
// classifier opens the classifier search, narrowed by the window's filter.
class FieldControlEvents : public QObject {
    Q_OBJECT
public:
    ~FieldControlEvents() override;

    // СледующееПоле(n): the focus to the next field that takes it; the page scrolls down until
    // one is laid out. False when there is none.
    bool СледующееПоле(int n);
    // `НайтиВСправочнике` for the list field of element n: the search window over the
    // window's classifiers, narrowed to `prefix`; the chosen entry selected in the list and
    // stored, on cancel the field's text as it was.
    void НайтиВСправочнике(QComboBox* combo, int n, const QString& prefix);
    // The same for the list editor of a grid cell (the cell editors' "Найти...") over its
    // items: the column's classifier; the item of the chosen entry, nothing when cancelled.
    std::optional<QString> НайтиВСправочникеЯчейки(const QStringList& items, const QString& caption,
                                                   const QString& classifier);

    // The classifier search window over a list: the chosen entry selected (its index returned),
    // or on cancel (or nothing to select) the text `previous` shown again (-1).
    static int искатьВСписке(QComboBox* list, const НаборСправочников* classifiers, const QString& classifier,
                             const QString& prefix, const QString& caption, const QString& previous, QWidget* parent);
    // The same search over the items of a list kept before it (the list itself may be gone
    // when the window closes): the index of the chosen entry's item, -1 when cancelled or
    // nothing matches.
    static int искатьСреди(const QStringList& items, const НаборСправочников* classifiers, const QString& classifier,
                           const QString& prefix, const QString& caption, QWidget* parent);

protected:
    explicit FieldControlEvents(EditorWindow& window);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The window's value control of element n; nullptr for none.
    QWidget* элемент(int n) const;
    PlanDescriptions& описание() const;
    // The document whose values the fields show.
    PlanDocument& документ() const;

    // The text a field keeps when it loses the focus (the window's cleaning rule); nothing when
    // it stays as it is.
    virtual std::optional<QString> очищенныйПриУходе(QWidget* control, int n) = 0;
    // A field left (after its cleaning), a field entered, a control first shown or focused (its
    // signals connected once), a list item picked by the user.
    virtual void focusLeft(QWidget* control, int n);
    virtual void focusEntered(QWidget* /*control*/, int /*n*/) {}
    virtual void connectControl(QWidget* control, int n);
    virtual void listActivated(QComboBox* combo, int n, int index);
    // A context menu or a double click on a control; true when taken.
    virtual bool другоеСобытие(QWidget* /*control*/, QObject* /*watched*/, int /*n*/, QEvent* /*event*/) {
        return false;
    }

private:
    QWidget* fieldControl(QObject* watched, int& n) const;
    bool keyPressed(QWidget* control, int n, QKeyEvent* key);

    EditorWindow& m_window;
};
