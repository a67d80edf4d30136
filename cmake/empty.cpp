// Stands in for the sources of a subsystem folder that has none yet.
