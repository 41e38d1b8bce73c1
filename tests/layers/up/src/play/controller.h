// The room above.
