#pragma once

#include <QDialog>

#include "drawing/ExtraConnections.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class СредаПлана;

// `frmAddLine` "Добавить дополнительные соединения": one start point, end points ticked on
// pages of ten, the line type, colour, length label and note of the new rows. "Добавить"
// appends the rows to the line table and leaves the dialog open for the next group.
class ExtraConnectionsDialog : public QDialog {
    Q_OBJECT
public:
    // Over the line table of element `элемент` of the plan; the catalogue is the point table
    // of the same instance.
    ExtraConnectionsDialog(СредаПлана& среда, int элемент, QWidget* parent = nullptr);

    // Opens the dialog modally; a catalogue without a point with X and Y gives the message and
    // no dialog. False when the element is no line table.
    static bool Открыть(СредаПлана& среда, int элемент, QWidget* parent);

    bool естьТочки() const { return m_точки.размер() > 0; }
    const СписокКонечныхТочек& точки() const { return m_точки; }

    QComboBox* startCombo() const { return m_start; }
    QComboBox* lineTypeCombo() const { return m_lineType; }
    QComboBox* colourCombo() const { return m_colour; }
    QCheckBox* clearBox() const { return m_clear; }
    QCheckBox* lengthBox() const { return m_length; }
    QLineEdit* noteEdit() const { return m_note; }
    QCheckBox* endBox(int i) const { return m_ends[i]; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* forwardButton() const { return m_forward; }
    QPushButton* tickAllButton() const { return m_all; }
    QPushButton* clearAllButton() const { return m_none; }

private:
    void показатьСтраницу();
    void выборТипа(int item);
    void выборЦвета(int item);
    void добавить();

    СредаПлана& m_среда;
    int m_элемент = -1;
    СписокКонечныхТочек m_точки;
    int m_прежнийТип = 0;
    // The text the type box showed before "другая..." was chosen (a width typed earlier too).
    QString m_прежнийТекстТипа;
    int m_прежнийЦвет = 0;

    QComboBox* m_start = nullptr;
    QCheckBox* m_clear = nullptr;
    QComboBox* m_lineType = nullptr;
    QComboBox* m_colour = nullptr;
    QCheckBox* m_length = nullptr;
    QLineEdit* m_note = nullptr;
    QCheckBox* m_ends[ТочекНаСтранице] = {};
    QPushButton* m_add = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    QPushButton* m_all = nullptr;
    QPushButton* m_none = nullptr;
};
