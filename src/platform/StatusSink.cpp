/*
 * Supplies the status slot's fallback: one program-wide object that keeps just the last text
 * shown, for reading back.
 */
#include "platform/StatusSink.h"

namespace {

class RecordingSink final : public StatusSink {
public:
    void showStatus(const QString& text) override { m_text = text; }
    QString currentStatus() const override { return m_text; }

private:
    QString m_text;
};

}  // namespace

template <>
StatusSink& Service<StatusSink>::fallback() {
    static RecordingSink recording;
    return recording;
}
