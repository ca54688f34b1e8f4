// The shared headers plus the test framework, for the test programs.
#pragma once

#include "ZorpPch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
