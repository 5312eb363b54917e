/*
 * A note lane whose vertical drags need four times the pixels per unit.
 */
#include "ui/multi/ArpSeq_Note.h"

ArpSeq_Note::ArpSeq_Note() : ArpSeqLane(ArpSettings::note, "Note:", 4) {}

ArpSeq_Note::~ArpSeq_Note() = default;
