#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

// Answers the real message boxes of a test as the user would: every box that comes up is
// noted (text and icon) and closed with the next planned button, else with Enter (its default
// button). With TESSERA_SCREENSHOTS set, each box is saved there as "<name>-<n>.png" first.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QString name) : m_name(std::move(name)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(20);
    }

    QStringList texts() const {
        QStringList list;
        for (const Shown& box : shown)
            list << box.text;
        return list;
    }

    struct Shown {
        QString text;
        QMessageBox::Icon icon;
    };
    QList<Shown> shown;
    // The buttons of the next boxes, in order.
    QList<QMessageBox::StandardButton> planned;
    // Looks at each box (and the windows behind it) before it is answered.
    std::function<void(QMessageBox*)> onShown;

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.append({box->text(), box->icon()});
        if (onShown)
            onShown(box);
        if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty())
            box->grab().save(folder + QStringLiteral("/%1-%2.png").arg(m_name).arg(shown.size()));
        QAbstractButton* button = box->defaultButton();
        if (!planned.isEmpty())
            button = box->button(planned.takeFirst());
        if (button)
            button->click();
        else
            QTest::keyClick(box, Qt::Key_Return);
    }

    QString m_name;
    QTimer m_timer;
};
