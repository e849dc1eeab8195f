/*
 * Widens a combo box's drop-down list to fit its items, and hands out the box's edit field.
 * СписокПоШиринеПунктов attaches a helper object to the box; the helper listens to the box's model
 * and restarts a zero-delay timer on a change, so a burst of changes is measured once, back in the
 * event loop. An event filter measures at once if the list is shown while that timer is pending.
 */
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include "app/widgets/ComboEdit.h"

QLineEdit* СписокКомбо(const QComboBox* combo) { return combo ? combo->lineEdit() : nullptr; }

namespace {

// Keeps the minimum width of a combo's list at the width of its widest item. Items come one by
// one (addItems, the classifier's levels): they are measured once, after the last of them, or
// when the list opens before that.
class ШиринаСписка final : public QObject {
public:
    explicit ШиринаСписка(QComboBox* combo) : QObject(combo), m_combo(combo) {
        m_later.setSingleShot(true);
        m_later.setInterval(0);
        connect(&m_later, &QTimer::timeout, this, [this] { подогнать(); });
        const auto again = [this] { m_later.start(); };
        // The signals and the filter belong to the model and view the box has now, so a
        // replacement must be set before the helper is made.
        QAbstractItemModel* model = combo->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, again);
        connect(model, &QAbstractItemModel::rowsRemoved, this, again);
        connect(model, &QAbstractItemModel::modelReset, this, again);
        connect(model, &QAbstractItemModel::dataChanged, this, again);
        connect(model, &QAbstractItemModel::layoutChanged, this, again);
        combo->view()->installEventFilter(this);
        подогнать();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && m_later.isActive()) {
            m_later.stop();
            подогнать();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void подогнать() {
        QAbstractItemView* list = m_combo->view();
        const int items = m_combo->count() > 0 ? list->sizeHintForColumn(0) : 0;
        if (items <= 0) {
            list->setMinimumWidth(0);
            return;
        }
        const int frame = 2 * list->frameWidth();
        const int bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        // Items 300 wide, a frame of 1 and a bar of 16 give 300 + 2 + 16 = 318.
        int width = items + frame + bar;
        if (const QScreen* screen = m_combo->screen())
            width = std::min(width, screen->availableGeometry().width());
        list->setMinimumWidth(width);
    }

    QComboBox* m_combo;
    QTimer m_later;
};

}  // namespace

void СписокПоШиринеПунктов(QComboBox* combo) {
    if (!combo || combo->property("listFitsItems").toBool())
        return;
    // The mark keeps a second call from adding another helper. The box is the helper's parent and
    // deletes it.
    combo->setProperty("listFitsItems", true);
    combo->view()->setTextElideMode(Qt::ElideRight);
    new ШиринаСписка(combo);
}
