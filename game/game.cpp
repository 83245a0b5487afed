// The game archive is assembled from the object libraries of its folders.
