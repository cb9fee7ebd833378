#pragma once
// modCalcs: the plane geometry library. Each group of routines has its own header.
#include "kernel/planeGeometry.h"
#include "kernel/intersections.h"
#include "kernel/solvers.h"
#include "kernel/ellipseParameters.h"
#include "kernel/ellipseIntersections.h"
#include "kernel/ellipseTangents.h"
