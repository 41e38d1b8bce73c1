// The room below.
