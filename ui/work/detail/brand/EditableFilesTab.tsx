/** "Editáveis": the client's recently approved source files. */
export function EditableFilesTab() {
  return null;
}
