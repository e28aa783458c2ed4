// Test helpers over the engine's candidate masks, whatever their width.
#ifndef QUADREL_TESTS_SUPPORT_MASKS_H
#define QUADREL_TESTS_SUPPORT_MASKS_H

namespace support {

// One number of a mask that is not empty, drawn evenly by `random`.
template <class Mask, class Random> unsigned int randomMember(const Mask& options, Random& random) {
    unsigned int pick = static_cast<unsigned int>(random() % options.count());
    unsigned int value = 0;
    options.forEach([&](unsigned int v) {
        if (pick-- == 0) {
            value = v;
        }
    });
    return value;
}

} // namespace support

#endif
