#pragma once

#include <QGroupBox>
#include <QHash>

class QLabel;
class QPushButton;

// Frame3 of the exchange window, "Информация": the read-only details of the selected entry in
// three frames — the plan file (frVmr), the package file (frZIP, with the button "Восстановить")
// and the application (frSend). Each box is named after the log attribute it shows and has a
// label "lbl" + its name whose property "frame" names its frame.
class ExchangeDetails : public QGroupBox {
    Q_OBJECT
public:
    explicit ExchangeDetails(QWidget* parent = nullptr);

    // `ОчиститьСведения`: no caption, every box empty.
    void clear();
    // Fills the boxes (box name -> text) under the caption.
    void show(const QString& caption, const QHash<QString, QString>& values);
    // The text of a box; the box itself (a QLineEdit, a QPlainTextEdit, or the wrapped QLabel of
    // the status).
    QString text(const QString& box) const;
    QWidget* box(const QString& name) const;
    QPushButton* repairButton() const { return m_repair; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The comment asks for the height its wrapped text needs at the box's width (up to twelve
    // lines): the window's splitter then gives the details that room before the package list.
    void подогнатьКомментарий();

    QHash<QString, QWidget*> m_boxes;
    QPushButton* m_repair;
};
