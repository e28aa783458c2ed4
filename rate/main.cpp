// Entry of quadrel-rate.
#include <iostream>

#include "rateapp.h"

int main(int argc, char** argv) {
    return runRate(argc, argv, std::cout, std::cerr);
}
