#include "platform/render/DrawList.h"

namespace platform {
namespace {

struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v) {
        static_assert(kHashableWhole<T> || std::is_arithmetic_v<T>);
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        Bytes(s.data(), s.size());
        Add(s.size());
    }
    template <typename T>
    void Add(const std::optional<T>& v) {
        Add(static_cast<int32_t>(v.has_value()));
        if (v) Add(*v);
    }
};

void AddCommand(Hasher& h, const DrawCommand& command) {
    h.Add(command.index());
    std::visit(
        [&h](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, LabelDraw>) {
                h.Add(c.look);
                h.Add(c.text);
            } else if constexpr (std::is_same_v<C, TextEditDraw>) {
                h.Add(c.look);
                h.Add(c.marks);
                h.Add(c.text);
            } else {
                h.Add(c);
            }
        },
        command);
}

}  // namespace

uint64_t CommandHash(const DrawCommand& command) {
    Hasher h;
    AddCommand(h, command);
    return h.h;
}

uint64_t FrameHash(const DrawList& list, int outputWidth, int outputHeight) {
    Hasher h;
    h.Add(outputWidth);
    h.Add(outputHeight);
    h.Add(list.view);
    h.Add(list.filter);
    h.Add(list.commands.size());
    for (const DrawCommand& command : list.commands)
        AddCommand(h, command);
    return h.h == 0 ? 1 : h.h;
}

}  // namespace platform
