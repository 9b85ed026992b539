// The runtime library's anchor: its parts live in the folders beside this file.
