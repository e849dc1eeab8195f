/*
 * Asks for a secret through the prompter's input box, looking the prompter up anew at each
 * question.
 */
#include "platform/SecretInput.h"

#include "platform/Prompter.h"

namespace {

class ВводЧерезПодсказчик final : public ВводСекрета {
public:
    std::optional<QString> спросить(const QString& prompt) override { return prompter().input(prompt); }
};

}  // namespace

template <>
ВводСекрета& Service<ВводСекрета>::fallback() {
    static ВводЧерезПодсказчик поУмолчанию;
    return поУмолчанию;
}
