// The lab each lesson of a lab group ("GLB:") takes in a week: the first lab
// of its group ("GRULLAB:") that no other lesson holds at its hour.
#pragma once

// Gives every placed lesson of a lab group that sits in its class's own room
// (no common room) the first lab of its group free at its hour, as its
// chosen laboratory, and takes every earlier choice back first. The choice
// follows from the week alone (where each lesson sits and which rooms the
// other lessons hold, in lesson order), so the same week gives the same labs
// whether it was just computed or read back from a save. True when some
// lesson of the tables has a lab group.
bool or_choose_group_labs();
