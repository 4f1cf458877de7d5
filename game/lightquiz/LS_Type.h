#pragma once
// The light-use quiz's mode: the guided tutorial, a running hint, an exam, or practice.

enum class LS_Type : int {
    Tutorial = 0,
    TiShi = 1,  // a hint is running
    Exam = 2,
    Practise = 3,
};
