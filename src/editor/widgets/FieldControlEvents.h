#pragma once

#include <QObject>
#include <QStringList>

class НаборСправочников;
class PlanDescriptions;
class PlanDocument;
class QComboBox;
class QKeyEvent;
class QWidget;

// The events of an editor window's field controls, shared by the main window (FieldEvents)
// and the sub-document editor: one filter on the application finds the field control an
// event is meant for (the control itself, or the edit box or viewport inside it) and hands it
// on with the field's element number. The keys follow FieldEventRules.h (РешениеКлавиши):
// Enter moves to the next field, Delete or Backspace on a locked dialog field asks to empty
// it and its companion, another key there presses the edit button.
class FieldControlEvents : public QObject {
    Q_OBJECT
public:
    ~FieldControlEvents() override;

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
    explicit FieldControlEvents(QWidget& window);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The window's value control of element n; nullptr for none.
    virtual QWidget* элемент(int n) const = 0;
    // Whether the events are handled now (the window has loaded).
    virtual bool слушать() const { return true; }
    virtual PlanDescriptions& описание() const = 0;
    // The document whose values the fields show.
    virtual PlanDocument& документ() const = 0;
    // СледующееПоле(n).
    virtual void перейтиДалее(int n) = 0;
    // The edit button keyRed.
    virtual void нажатьРедактировать() = 0;
    virtual void focusLeft(QWidget* control, int n) = 0;
    virtual void focusEntered(QWidget* control, int n) = 0;
    virtual void connectControl(QWidget* control, int n) = 0;
    // A context menu or a double click on a control; true when taken.
    virtual bool другоеСобытие(QWidget* /*control*/, QObject* /*watched*/, int /*n*/, QEvent* /*event*/) {
        return false;
    }

    QWidget& окно() const { return m_window; }

private:
    QWidget* fieldControl(QObject* watched, int& n) const;
    bool keyPressed(QWidget* control, int n, QKeyEvent* key);

    QWidget& m_window;
};
