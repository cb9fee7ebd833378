#pragma once
// modCalcs: the plane geometry library. Each group of routines has its own header.
