#include "BenchContainersProject.h"

namespace benchcontainers {

int RunProjectModel(const Layout&, const Layout&, const std::vector<Resource>&, double&, double&, long long&) {
    return -1;
}

}  // namespace benchcontainers
