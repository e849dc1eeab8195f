/*
 * Gives access to the current secret store, falling back to one that refuses to save and finds
 * nothing, so callers always get a usable reference.
 */
#include "subdoc/SecretStore.h"

namespace {

class НетХранилища final : public ХранилищеСекретов {
public:
    bool сохранить(const QString&, const QString&, QString* error) override {
        if (error)
            *error = ХранилищеСекретовНедоступно;
        return false;
    }
    std::optional<QString> прочитать(const QString&) override { return std::nullopt; }
};

НетХранилища нетХранилища;
ХранилищеСекретов* текущее = nullptr;

}  // namespace

ХранилищеСекретов& хранилищеСекретов() { return текущее ? *текущее : нетХранилища; }

// The store is not owned and must stay alive while installed; null brings back the fallback.
void установитьХранилищеСекретов(ХранилищеСекретов* store) { текущее = store; }
