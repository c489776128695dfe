// Inserting an object-group file or a picture, chosen with the file dialog or from the
// classified resource library (engine/insertgroupfile.cpp). The engine's
// OnInsertObjectGroupFile and OnInsertResource hand the commands to these.
#pragma once

class CPelmora;

// Command 51480: an object-group or picture file chosen with a preview becomes the pending
// object, in front of the text, placed by the next click.
void InsertObjectGroupFileWithDialog(CPelmora& engine);
// Commands 51481 and 50100 ... 50199: the same for a file of the classified resource
// library (the command picks the subject folder).
void InsertResourceFileWithDialog(CPelmora& engine, int nCommand);
