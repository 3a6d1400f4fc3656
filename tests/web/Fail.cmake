# Fails with the message the configuration left, so that a missing tool reads as a failure, not a pass.
message(FATAL_ERROR "${MESSAGE}")
