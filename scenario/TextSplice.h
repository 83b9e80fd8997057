#pragma once

#include <cstddef>
#include <string>

// One change a save makes: the old text's bytes [Begin, End) give way to Text.
// Begin == End where text is added.
struct TextSplice {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::string Text;
};
