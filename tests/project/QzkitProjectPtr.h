// An owned library project: released through Destroy, as the library asks.
#pragma once

#include <memory>

#include "qzkit/QzkitProject.h"

struct ProjectDeleter {
    void operator()(QzkitProject* p) const { p->Destroy(); }
};
using ProjectPtr = std::unique_ptr<QzkitProject, ProjectDeleter>;
