#pragma once

// How a drive scene runs.
enum class Mode {
    Teacher = 0,      // the item's teaching script: demonstrations drive, coached drives prompt
    Exam = 1,         // the item's judge
    Training = 2,     // free practice
    Tutorial = 3,     // the controls tutorial (always the manual car)
    FreeDomTest = 4,  // nothing is switched on
};
