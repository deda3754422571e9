/** "Ajustes": the change requests and, for editors, "Solicitar alteração". */
export function ChangeRequests() {
  return null;
}
